/*
 * Runs a number up from 0 to its value. Play sets the value and the start time, LateUpdate shows a
 * rising part of it, and Finish, called at the end or earlier, shows it whole.
 */
#include "game/count_up.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/curve.h"
#include "engine/core/engine.h"
#include "game/main.h"

namespace game {

void CountUp::Play(int value) {
    m_value = value;
    m_startUs = GetObject()->GetEngine()->TimeMicros();
    m_running = true;
    Show(0);
}

void CountUp::Finish() {
    m_running = false;
    Show(m_value);
}

void CountUp::LateUpdate(float) {
    if (!m_running) return;
    // Negative during the delay, which the clamp below turns into a steady 0. With the defaults
    // the count ends 1.3 seconds after Play.
    const double elapsed =
        static_cast<double>(GetObject()->GetEngine()->TimeMicros() - m_startUs) / 1e6 - delay;
    if (elapsed >= seconds) {
        Finish();
        return;
    }
    const float t =
        engine::ApplyCurve(engine::Curve::EaseOut, static_cast<float>(std::max(0.0, elapsed) / seconds));
    // Multiplied in double, since a float cannot hold every int above 16,777,216.
    Show(static_cast<int>(std::floor(static_cast<double>(m_value) * t)));
    GetObject()->GetEngine()->MarkDirty();
}

void CountUp::Show(int value) {
    if (figure) figure->SetText(ShowNumber(value));
}

void CountUp::Fields(engine::FieldVisitor& v) {
    v.Field("figure", figure);
    v.Field("delay", delay);
    v.Field("seconds", seconds);
}

}  // namespace game
