#pragma once
// The settings panel's two switches, sound effects and music. A press flips one, keeps it in
// the progress store and redraws both switches; the store's values are applied when the game
// starts, and a store that never held them plays with both on.

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class main;

class SoundSwitches final : public engine::Component {
    ENGINE_COMPONENT(SoundSwitches)
public:
    engine::Ref<main> game;                // the controller, whose commit keeps a switch with the progress
    engine::Ref<engine::Image> soundBack;  // the switch's face: its colour shows on or off
    engine::Ref<engine::Text> soundLabel;
    engine::Ref<engine::Image> musicBack;
    engine::Ref<engine::Text> musicLabel;
    engine::Color onColor{1, 0.624f, 0.263f, 1};
    engine::Color offColor{0.784f, 0.749f, 0.706f, 1};

    // Reads both switches from the progress store and sets the sound service to match.
    static void ApplySaved();

    void OnEnable() override { redraw(); }
    void btn_sound();
    void btn_music();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void redraw();
    bool storeSwitch(const char* key, bool on);
};

}  // namespace game
