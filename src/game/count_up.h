#pragma once
// A figure that counts up from 0 to its value as its card arrives, in game time, and ends on
// exactly the value. It writes only its text.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class CountUp final : public engine::Component {
    ENGINE_COMPONENT(CountUp)
public:
    engine::Ref<engine::Text> figure;
    float delay = 0.3f;  // seconds before it starts, while the card arrives
    float seconds = 1.0f;

    void Play(int value);
    void Finish();
    bool Running() const { return m_running; }

    void LateUpdate(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Show(int value);
    int m_value = 0;
    std::int64_t m_startUs = 0;
    bool m_running = false;
};

}  // namespace game
