/*
 * Drives the stars from engine time: Play records a start, and LateUpdate passes the seconds since
 * then to Pose while the run lasts. Pose derives what is visible from that number and the two
 * values Play stored, so skipped frames do no harm and Finish can jump straight to the end. Hide
 * stops the run, so a later Finish changes nothing.
 */
#include "game/stars_moment.h"

#include <algorithm>

#include "engine/anim/curve.h"
#include "engine/core/engine.h"

namespace game {

void StarsMoment::Play(int earned, bool better) {
    GetObject()->SetActive(true);
    m_earned = std::clamp(earned, 0, kPlaces);
    m_better = better;
    m_startUs = GetObject()->GetEngine()->TimeMicros();
    m_running = true;
    // No star has begun at second 0, so those left from an earlier run vanish at once.
    Pose(0);
}

void StarsMoment::Hide() {
    m_running = false;
    m_earned = 0;
    GetObject()->SetActive(false);
}

void StarsMoment::Finish() {
    if (!m_running) return;
    m_running = false;
    // 0.35 + 0.3 * 3 + 0.3 = 1.55 s, past the third star's settling at 1.25 s.
    Pose(kFirstStar + kStep * kPlaces + kPop);
}

void StarsMoment::LateUpdate(float) {
    if (!m_running) return;
    const double elapsed = static_cast<double>(GetObject()->GetEngine()->TimeMicros() - m_startUs) / 1e6;
    Pose(elapsed);
    if (elapsed >= kFirstStar + kStep * kPlaces + kPop) m_running = false;
}

std::array<engine::Object*, StarsMoment::kPlaces> StarsMoment::Stars() const {
    return {star1.Get(), star2.Get(), star3.Get()};
}

// Star i pops in at kFirstStar + i * kStep; the note comes with the last earned one.
void StarsMoment::Pose(double seconds) {
    const auto places = Stars();
    for (std::size_t i = 0; i < places.size(); ++i) {
        engine::Object* star = places[i];
        if (!star) continue;
        // Below 0 before the star's turn, 1 once settled: at 0.8 s star 1 has (0.8 - 0.35 - 0.3) /
        // 0.3 = 0.5.
        const double t = (seconds - kFirstStar - kStep * static_cast<double>(i)) / kPop;
        const bool shown = static_cast<int>(i) < m_earned && t > 0;
        star->SetActive(shown);
        const float scale =
            t >= 1 ? 1.0f : engine::ApplyCurve(engine::Curve::Overshoot, static_cast<float>(t));
        star->localScale = {scale, scale, 1};
    }
    if (engine::Object* note = newBest.Get()) {
        // The max keeps the note from preceding the first star's time when none is earned.
        const double last = kFirstStar + kStep * static_cast<double>(std::max(0, m_earned - 1));
        note->SetActive(m_better && seconds >= last);
    }
    GetObject()->GetEngine()->MarkDirty();
}

void StarsMoment::Fields(engine::FieldVisitor& v) {
    v.Field("star1", star1);
    v.Field("star2", star2);
    v.Field("star3", star3);
    v.Field("newBest", newBest);
}

}  // namespace game
