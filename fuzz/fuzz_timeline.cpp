// Feeds arbitrary bytes to the timeline clip parser. Beyond not crashing: a fault is an
// AnimDataError; an accepted clip has its keys and events in time order within its duration and
// samples to finite values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/json_read.h"
#include "engine/anim/timeline_clip.h"

namespace {

void CheckTrack(const std::vector<engine::Keyframe>& keys, std::int64_t durationUs) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && keys[i].time < keys[i - 1].time) std::abort();
        if (std::llround(static_cast<double>(keys[i].time) * 1e6) > durationUs + 1) std::abort();
    }
    for (double t : {0.0, static_cast<double>(durationUs) / 2e6, static_cast<double>(durationUs) / 1e6})
        for (float v : engine::SampleKeys(keys, t))
            if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::TimelineClip clip;
    try {
        clip = engine::ParseTimelineClip(std::string_view(reinterpret_cast<const char*>(data), size),
                                         "fuzz.json");
    } catch (const engine::AnimDataError&) {
        return 0;
    }
    if (clip.durationUs < 0) std::abort();
    CheckTrack(clip.position, clip.durationUs);
    CheckTrack(clip.scale, clip.durationUs);
    CheckTrack(clip.alpha, clip.durationUs);
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const engine::TimelineEvent& e = clip.events[i];
        if (e.handler.empty() || e.timeUs > clip.durationUs ||
            (i > 0 && e.timeUs < clip.events[i - 1].timeUs))
            std::abort();
    }
    return 0;
}
