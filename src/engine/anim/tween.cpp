/*
 * Starts fades and moves, and carries them forward each frame until they end. FadeTo and MoveTo
 * record the present value as the start and hand the tween to the runner on the target's object.
 * Add stamps it with the engine clock, LateUpdate turns the time since then into progress from 0
 * to 1, and Set writes the value. Progress comes from the clock, not from summed frame steps, so
 * frame rate does not change a tween's length.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/curve.h"
#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {
TweenRunner& RunnerOn(Object& object) {
    // One runner per object is reused, since Add can replace an older tween only within its own
    // list.
    if (auto* runner = object.GetComponent<TweenRunner>()) return *runner;
    return *object.AddComponent<TweenRunner>();
}

std::int64_t Micros(float seconds) {
    // Zero, negative and NaN lengths all become 0, which Add takes as "set the end value now".
    return seconds > 0 ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
}
}  // namespace

void FadeTo(Image& image, float alpha, float seconds) {
    Object* object = image.GetObject();
    if (!object) return;
    // Starting from the present alpha lets a new fade take over from an unfinished one without a
    // jump.
    RunnerOn(*object).Add(
        {TweenRunner::Kind::Fade, &image, {image.color.a, 0, 0}, {alpha, 0, 0}, 0, Micros(seconds)});
}

void MoveTo(Object& object, Vec3 worldPosition, float seconds, Curve curve) {
    RunnerOn(object).Add(
        {TweenRunner::Kind::Move, nullptr, object.WorldPosition(), worldPosition, 0, Micros(seconds), curve});
}

void TweenRunner::Add(Tween tween) {
    // Game time, read from the engine clock, so a tween started between frames or during one
    // counts from the moment it was asked for.
    Engine* engine = GetObject()->GetEngine();
    tween.startUs = engine ? engine->TimeMicros() : 0;
    // Moves carry no image, so a new move replaces any earlier one, while fades are replaced per
    // image. This comes before the immediate case below, or an old tween would overwrite the value
    // set there.
    std::erase_if(m_tweens, [&](const Tween& t) { return t.kind == tween.kind && t.image == tween.image; });
    if (tween.lengthUs <= 0 || !engine) {
        Set(tween, 1);
        return;
    }
    m_tweens.push_back(tween);
}

void TweenRunner::Set(const Tween& tween, float t) {
    if (tween.kind == Kind::Fade) {
        // The image may have been destroyed during the fade; the tween then does nothing until its
        // time is up and it is removed.
        if (!tween.image) return;
        Color c = tween.image->color;
        // The end value is assigned, not computed, so rounding can't leave it slightly off. A fade
        // from 1 to 0 stands at 0.75 when t is 0.25.
        c.a = t >= 1 ? tween.to.x : tween.from.x + (tween.to.x - tween.from.x) * t;
        tween.image->SetColor(c);
        return;
    }
    if (t >= 1) {
        GetObject()->SetWorldPosition(tween.to);
        return;
    }
    const float k = ApplyCurve(tween.curve, t);
    GetObject()->SetWorldPosition(tween.from + (tween.to - tween.from) * k);
}

void TweenRunner::LateUpdate(float) {
    // With no tweens it returns before MarkDirty, so an idle runner doesn't mark the engine dirty.
    if (m_tweens.empty()) return;
    Engine* engine = GetObject()->GetEngine();
    if (!engine) return;
    const std::int64_t now = engine->TimeMicros();
    // The index moves on only when nothing was erased, because erasing shifts the next tween into
    // the same place.
    for (std::size_t i = 0; i < m_tweens.size();) {
        const Tween& tween = m_tweens[i];
        const std::int64_t elapsed = now - tween.startUs;
        const bool done = elapsed >= tween.lengthUs;
        // Must come before the erase, as `tween` refers to an element of the vector. 250000 of
        // 1000000 microseconds gives 0.25.
        Set(tween,
            done ? 1.0f
                 : static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(tween.lengthUs)));
        if (done)
            m_tweens.erase(m_tweens.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    engine->MarkDirty();
}

void TweenRunner::Fields(FieldVisitor& v) {
    v.Show("tweens", [this] { return nlohmann::json(m_tweens.size()); });
}

}  // namespace engine
