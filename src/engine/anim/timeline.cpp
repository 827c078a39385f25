/*
 * Plays a clip by writing the pose for the current time to the object and then calling the events
 * that time has passed. Play loads the clip, records the object's starting values once and shows
 * time 0; LateUpdate then moves the clock through Advance. Tracks are applied before events, so a
 * handler sees the new pose. As a handler may destroy, stop or replay the timeline, CallEvents
 * checks a life token and a generation counter after each call, and its callers return at once
 * when it reports false.
 */
#include "engine/anim/timeline.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {
// A looping clip shorter than this plays once: looping it would spin in one frame.
constexpr std::int64_t kMinLoopUs = 1000;
}  // namespace

void Timeline::Start() {
    // Until this is set OnEnable does nothing, which leaves the first play to Start.
    m_started = true;
    if (playOnStart) Play();
}

// Shown again after it first started: the clip plays from its beginning once more.
void Timeline::OnEnable() {
    if (m_started && playOnStart) Play();
}

void Timeline::Play() {
    m_clip = clip.empty() ? nullptr : TimelineClips::Load(clip);
    m_playing = false;
    // Raised even when no clip is found, so an event loop further up the call stack stops when its
    // handler called Play.
    ++m_generation;
    if (!m_clip) {
        Log::Warning("Timeline on " + GetObject()->Path() + ": no clip '" + clip + "'");
        return;
    }
    // Taken on the first play only. If a replay captured again halfway through, an object that
    // started at x = 10 and had moved by 5 would take 15 as its base and drift with each replay.
    if (!m_captured) Capture();
    m_playing = true;
    m_timeUs = 0;
    ApplyTracks();
    const std::uint64_t generation = m_generation;
    // The range leaves out its lower end, so -1 is what lets events at time 0 through.
    if (!CallEvents(-1, 0)) return;
    // A clip without length has nothing left to play after its first events, even with `loop` set.
    if (m_generation == generation && m_clip->durationUs <= 0) m_playing = false;
}

void Timeline::Capture() {
    m_captured = true;
    Object& object = *GetObject();
    m_basePosition = object.localPosition;
    m_baseScale = object.localScale;
    m_faded.clear();
    if (m_clip->alpha.empty()) return;
    // Hidden parts too: they fade alike once shown.
    auto add = [&](auto* kind) {
        std::vector<decltype(kind)> found;
        object.GetComponentsInChildren(found, true);
        for (auto* c : found) m_faded.push_back({c, &c->color, c->color.a});
    };
    // The null pointers only carry a type into the generic lambda and are never dereferenced.
    add(static_cast<Image*>(nullptr));
    add(static_cast<Text*>(nullptr));
    add(static_cast<SkeletonAnimation*>(nullptr));
}

// Values are computed from the captured base, not from the last frame, so no error builds up. A
// property without a track is left alone.
void Timeline::ApplyTracks() {
    Object& object = *GetObject();
    const double seconds = static_cast<double>(m_timeUs) / 1e6;
    if (!m_clip->position.empty()) {
        const auto v = SampleKeys(m_clip->position, seconds);
        object.localPosition = m_basePosition + Vec3{v[0], v[1], v[2]};
    }
    if (!m_clip->scale.empty()) {
        const auto v = SampleKeys(m_clip->scale, seconds);
        object.localScale = {m_baseScale.x * v[0], m_baseScale.y * v[1], m_baseScale.z * v[2]};
    }
    if (!m_clip->alpha.empty()) {
        // A base alpha of 0.5 under a track value of 0.5 shows as 0.25. The owner is tested before
        // the write because `color` points into it.
        const float alpha = SampleKeys(m_clip->alpha, seconds)[0];
        for (const Faded& f : m_faded)
            if (f.owner) f.color->a = f.base * alpha;
    }
    if (Engine* engine = object.GetEngine()) engine->MarkDirty();
}

bool Timeline::CallEvents(std::int64_t after, std::int64_t upTo) {
    // Held here because the handler may destroy this object; the token can still be read when the
    // members can't.
    const std::shared_ptr<LifeToken> life = Life();
    const std::uint64_t generation = m_generation;
    const std::shared_ptr<const TimelineClip> playing = m_clip;  // a handler may replay another clip
    for (const TimelineEvent& event : playing->events) {
        if (event.timeUs <= after) continue;
        // Stopping at the first later event relies on the time order that the clip parser
        // enforces.
        if (event.timeUs > upTo) break;
        Object& object = *GetObject();
        if (!InvokeHandler(object, event.handler, event.arg) && life->alive)
            Log::Error("Timeline " + playing->source + " on " + object.Path() + ": no handler '" +
                       event.handler + "'");
        // The token is tested first, since m_generation is itself a member of the object that may
        // be gone.
        if (!life->alive || m_generation != generation) return false;
    }
    return true;
}

void Timeline::Advance(std::int64_t us) {
    const std::int64_t length = m_clip->durationUs;
    std::int64_t after = m_timeUs;
    std::int64_t to = m_timeUs + us;
    if (!loop || length < kMinLoopUs) {
        const bool ends = to >= length;
        m_timeUs = ends ? length : to;
        ApplyTracks();
        const std::uint64_t generation = m_generation;
        if (!CallEvents(after, m_timeUs)) return;
        if (ends && m_generation == generation) m_playing = false;
        return;
    }
    // The wrapped time is set before any event is called. With a length of 2 s, a step of 1 s from
    // 1.5 s shows 0.5 s, then calls the events in (1.5, 2] and those from 0 to 0.5. A step longer
    // than the clip calls a full round of events for each lap.
    m_timeUs = to % length;
    ApplyTracks();
    while (to >= length) {
        if (!CallEvents(after, length)) return;
        after = -1;  // the next round calls its events at 0 too
        to -= length;
    }
    CallEvents(after, to);
}

void Timeline::LateUpdate(float dt) {
    // Only Play sets m_playing, and only after a clip was found, so Advance can use m_clip without
    // a check.
    if (!m_playing) return;
    const double us = static_cast<double>(dt) * 1e6;
    // A negative or NaN step counts as 0: the pose is written again and no event is repeated.
    Advance(us > 0 ? std::llround(us) : 0);
}

void Timeline::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("playOnStart", playOnStart);
    v.Field("loop", loop);
    v.Show("playing", [this] { return nlohmann::json(m_playing); });
    v.Show("time", [this] { return nlohmann::json(Time()); });
}

}  // namespace engine
