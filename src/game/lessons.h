#pragma once
// The teaching cards: the first board that has something new (a hole, a slot that stays empty,
// ball kind 2 or 3, or a way of reasoning its level asks for: the subset rule, one step of
// "what if") opens a short card about it before the first tap, with a frame around an example on
// the board or in the picker (for a way of reasoning, the two cats that show it); the special
// ball's card comes as its first drop lands, framing a "+N" that drop raised. Each card shows
// once per save (an optional store key per card; a store without it shows it) and can be read
// again from the rules card. The card sits at the top of the screen, clear of the board and the
// picker, so it never covers the numbers it talks about. It changes nothing of the board or the
// progress.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/widgets.h"

namespace game {

class main;
class OneC;

class Lessons final : public engine::Component {
    ENGINE_COMPONENT(Lessons)
public:
    enum class Topic { Hole = 1, Decoy, Kind2, Kind3, Special, Subset, WhatIf };

    engine::Ref<main> game;             // the controller, whose commit keeps a card as seen
    engine::Ref<engine::Object> panel;  // shown while a card is up; swallows taps
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Object> frame;  // around the example; bars Top, Bottom, Left, Right
    float frameWidth = 8;

    // After a level build: queues the cards this board calls for that the save has not seen.
    void OfferFor(main& playing);
    // A drop of the special ball that left the level going, while its card is unseen: the card
    // once the ball lands, framing a "+N" it raised (or any shown); none shown, a later drop.
    void OfferAfterSpecialDrop(main& playing, const OneC& dropped);
    // The rules card's buttons: a card read again, without its example and unmarked.
    void btn_lesson_again(int topic);
    // Marks the card on show as seen and shows the next one, if any.
    void btn_lesson_close();

    bool Showing() const;
    // The store key that records a card as seen.
    static std::string SeenKey(Topic topic);

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    struct Card {
        Topic topic;
        std::vector<engine::Ref<engine::Object>> example;  // none for a card read again
        bool markSeen;
    };
    void showFront();
    engine::Sequence showOnLanding(engine::Ref<engine::Object> bonus);
    void placeFrame(const std::vector<engine::Ref<engine::Object>>& example);

    std::deque<Card> m_queue;
};

}  // namespace game
