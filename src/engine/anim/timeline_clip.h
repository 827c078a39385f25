#pragma once
// Timeline clips, read from data/resources/timelines/*.json: keyframed tracks for an object's
// local position, local scale and alpha, and events that call handlers by name. Read-only once
// loaded; playing them is the Timeline component's job.
//
// {
//   "duration": 2.2,                                      optional: default the last key or event
//   "position": [{"time": 0, "value": [0, 0], "curve": "easeOut"}, ...],   added to the start position
//   "scale":    [{"time": 0, "value": [1, 1]}, ...],      multiplies the start scale; a number is uniform
//   "alpha":    [{"time": 0, "value": 1}, ...],           multiplies the start alphas of the subtree
//   "events":   [{"time": 2.2, "handler": "destroySelf", "arg": 1}, ...]   arg optional: integer or string
// }
// Keys and events are in time order; "curve" (linear, stepped, easeIn, easeOut, easeInOut) shapes
// the span up to the next key. Any fault is an AnimDataError naming the file and the member.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/fields.h"

namespace engine {

struct TimelineEvent {
    std::int64_t timeUs = 0;
    std::string handler;
    HandlerArg arg;
};

struct TimelineClip {
    std::string source;
    std::int64_t durationUs = 0;
    std::vector<Keyframe> position;  // x, y, z
    std::vector<Keyframe> scale;     // x, y, z
    std::vector<Keyframe> alpha;     // channel 0
    std::vector<TimelineEvent> events;
};

TimelineClip ParseTimelineClip(std::string_view text, std::string_view source);

namespace TimelineClips {
// By resource path without extension ("timelines/tip_toast"); parsed once and shared. Absent
// when there is no such file; AnimDataError when its content is faulty.
std::shared_ptr<const TimelineClip> Load(std::string_view path);
void ClearCache();
}  // namespace TimelineClips

}  // namespace engine
