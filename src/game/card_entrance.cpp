/*
 * Moves a card and its backdrop from a starting pose to the one the scene gave them. Awake records
 * that rest pose, OnEnable starts the clock and sets the first pose, and LateUpdate derives later
 * ones from the time elapsed until Finish sets the last. Either reference may be absent and is
 * then skipped.
 */
#include "game/card_entrance.h"

#include <algorithm>

#include "engine/anim/curve.h"
#include "engine/core/engine.h"

namespace game {

namespace {
constexpr float kPopFrom = 0.6f;      // the card's scale as it appears
constexpr float kDropFrom = -320.0f;  // how far above its place a dropping card starts
}  // namespace

void CardEntrance::Awake() {
    if (card) {
        // Has to be read before the first Pose call, which overwrites these same values.
        m_restPosition = card->localPosition;
        m_restScale = card->localScale;
    }
    if (backdrop) m_restAlpha = backdrop->color.a;
}

void CardEntrance::OnEnable() {
    m_startUs = GetObject()->GetEngine()->TimeMicros();
    m_running = true;
    Pose(0);
}

void CardEntrance::LateUpdate(float) {
    if (!m_running) return;
    const double elapsed = static_cast<double>(GetObject()->GetEngine()->TimeMicros() - m_startUs) / 1e6;
    // With seconds at 0 this ends the run on the first update, before the division below.
    if (elapsed >= seconds) {
        Finish();
        return;
    }
    Pose(static_cast<float>(elapsed / seconds));
}

void CardEntrance::Finish() {
    m_running = false;
    Pose(1);
}

void CardEntrance::Pose(float t) {
    if (engine::Object* o = card.Get()) {
        // The recorded values are assigned as they are at the end, so no rounding from the curve
        // remains.
        if (t >= 1) {
            o->localScale = m_restScale;
            o->localPosition = m_restPosition;
        } else if (style == "drop") {
            o->localScale = m_restScale;
            // At a curve value of 0.5 the card is still -320 × 0.5 = -160 from its place; a value
            // above 1 carries it past.
            o->localPosition =
                m_restPosition +
                engine::Vec3{0, kDropFrom * (1 - engine::ApplyCurve(engine::Curve::Overshoot, t)), 0};
        } else {
            o->localScale =
                m_restScale * (kPopFrom + (1 - kPopFrom) * engine::ApplyCurve(engine::Curve::Overshoot, t));
            o->localPosition = m_restPosition;
        }
    }
    if (engine::Image* b = backdrop.Get()) {
        engine::Color c = b->color;
        // The backdrop takes half the time: at t = 0.25 it has half its rest alpha, from 0.5 on
        // all of it.
        c.a = m_restAlpha * std::min(1.0f, t * 2);
        b->SetColor(c);
    }
    GetObject()->GetEngine()->MarkDirty();
}

void CardEntrance::Fields(engine::FieldVisitor& v) {
    v.Field("card", card);
    v.Field("backdrop", backdrop);
    v.Field("style", style);
    v.Field("seconds", seconds);
}

}  // namespace game
