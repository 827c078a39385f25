#pragma once
// The Timeline component: plays a clip (timeline_clip.h) on its own object: local position and
// scale relative to where the object stood when the timeline first started, alpha multiplying the
// colours of every Image, Text and figure below it, and events that call handlers of the object
// by name. With `playOnStart` it plays when it starts and again whenever its object comes back
// after at least one frame hidden. Game time; a handler may destroy the object or replay the timeline. It
// touches nothing outside its own object's subtree.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline_clip.h"
#include "engine/core/component.h"
#include "engine/core/live.h"
#include "engine/core/math.h"

namespace engine {

class Timeline final : public Component {
    ENGINE_COMPONENT(Timeline)
public:
    std::string clip;  // resource path without extension, e.g. "timelines/tip_toast"
    bool playOnStart = true;
    bool loop = false;

    // From the beginning; events at time 0 are called at once. A missing clip is logged and
    // plays nothing; a faulty one throws AnimDataError.
    void Play();
    void Stop() {
        m_playing = false;
        ++m_generation;
    }
    bool IsPlaying() const { return m_playing; }
    double Time() const { return static_cast<double>(m_timeUs) / 1e6; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    struct Faded {
        Ref<Component> owner;
        Color* color;  // a member of `owner`, valid while it lives
        float base;
    };
    void Capture();
    void ApplyTracks();
    void Advance(std::int64_t us);
    // Calls the events timed in (after, upTo]; false when a handler destroyed the object or
    // restarted or stopped the timeline.
    bool CallEvents(std::int64_t after, std::int64_t upTo);

    std::shared_ptr<const TimelineClip> m_clip;
    bool m_playing = false;
    bool m_captured = false;
    bool m_started = false;
    std::int64_t m_timeUs = 0;
    std::uint64_t m_generation = 0;
    Vec3 m_basePosition;
    Vec3 m_baseScale{1, 1, 1};
    std::vector<Faded> m_faded;
};

}  // namespace engine
