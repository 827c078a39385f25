#pragma once
// The first move by hand, on level 1 once its guide card closes: a hand points at the ball in
// the picker, then at a slot beside a cat that holds a ball in the board's hidden solution, then
// at the count that drop changed. While a step waits for its tap, every other tap meets a veil;
// the steps end when the level is won or the player skips them, and show once per save (an
// optional store key). They change nothing of the board: the taps they pass on are the player's.

#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/widgets.h"

namespace game {

class main;
struct DrawnBoard;

class FirstMove final : public engine::Component {
    ENGINE_COMPONENT(FirstMove)
public:
    static constexpr const char* kSeenKey = "guideFirstMove";

    engine::Ref<main> game;               // the controller, whose commit keeps the steps as seen
    engine::Ref<engine::Object> panel;    // shown while a step is up
    engine::Ref<engine::Object> veil;     // bars Top, Bottom, Left, Right round the target; take taps
    engine::Ref<engine::Object> opening;  // over the target: its tap goes on to the target
    engine::Ref<engine::Object> hand;     // points up and to the left
    engine::Ref<engine::Text> words;
    engine::Ref<engine::Text> skipLabel;
    float margin = 8;  // design pixels the opening reaches past its target
    float bob = 16;    // design pixels the hand moves towards its target and back

    // After every level build: ends any steps; on level 1, unseen, readies them for the guide's
    // close, on the board as drawn (its hidden balls are a solution).
    void OfferFor(main& playing, int levelid, const DrawnBoard& drawn);
    void GuideClosed();
    void LevelWon();
    void btn_firstMove_target();
    void btn_firstMove_skip();

    void Update(float dt) override;
    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    enum class Step { Off, AfterGuide, Ball, Slot, Landing, Count };
    void show(Step step);
    void end();
    void pointAt(const engine::Object& target, bool waits);
    void placeVeil(const engine::Rect& hole);
    engine::Sequence countOnLanding();

    Step m_step = Step::Off;
    engine::Ref<engine::Object> m_ball;   // the picker slot of the slot's kind
    engine::Ref<engine::Object> m_slot;   // the slot's own button
    engine::Ref<engine::Object> m_count;  // the numbers of the cat beside it
    engine::Vec3 m_fingertip{};
    float m_time = 0;
};

}  // namespace game
