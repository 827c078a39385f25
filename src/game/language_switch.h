#pragma once
// The settings card's language switch: a press moves to the next language, keeps the choice in
// the progress store and only then relabels every screen at once. A store that refuses keeps the
// language as it was (the tip says so). It draws nothing itself: its labels are keyed.

#include "engine/core/component.h"

namespace game {

class main;

class LanguageSwitch final : public engine::Component {
    ENGINE_COMPONENT(LanguageSwitch)
public:
    engine::Ref<main> game;  // the controller, whose commit keeps the choice with the progress

    void btn_language();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;
};

}  // namespace game
