#pragma once
// An end card's arrival: the backdrop darkens and the card pops in (a win) or drops in from
// above with a small bounce (a loss). It plays each time its panel is shown, in game time, and
// ends on exactly the scene's own layout; Finish jumps there. It sets only the card's scale and
// position and the backdrop's alpha.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class CardEntrance final : public engine::Component {
    ENGINE_COMPONENT(CardEntrance)
public:
    engine::Ref<engine::Object> card;
    engine::Ref<engine::Image> backdrop;
    std::string style = "pop";  // "pop" or "drop"
    float seconds = 0.3f;

    bool Running() const { return m_running; }
    void Finish();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Pose(float t);  // t in 0..1; the rest pose at 1

    engine::Vec3 m_restPosition, m_restScale;
    float m_restAlpha = 1;
    std::int64_t m_startUs = 0;
    bool m_running = false;
};

}  // namespace game
