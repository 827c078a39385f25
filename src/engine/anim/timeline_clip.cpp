/*
 * Turns timeline JSON into checked, read-only clips and keeps one shared copy per resource path.
 * ParseTimelineClip reads the tracks through ReadTrack and then the events, while a running `last`
 * collects the latest time seen, which sets or limits the duration. Faults are thrown as errors
 * naming the member, so a clip is returned only when the whole text passes. Load puts the
 * mutex-guarded cache in front of the file reading and parsing.
 */
#include "engine/anim/timeline_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/anim/json_read.h"
#include "engine/core/services.h"
#include "engine/io/regular_file.h"
#include "engine/io/resources.h"

namespace engine {

namespace {

// The limit for each track and for the event list. The error messages spell out this number and
// the seconds below, so they must change together.
constexpr std::size_t kMaxKeys = 10000;
constexpr double kMaxSeconds = 3600;

std::int64_t Micros(double seconds) {
    return std::llround(seconds * 1e6);
}

// Equal times pass, so two keys or events may share a moment; only a step backwards is a fault.
double ReadTime(const JsonNode& item, double previous, bool first) {
    const double time = item.Member("time").AsNumber();
    if (time < 0 || time > kMaxSeconds) item.Member("time").Fail("must be between 0 and 3600 seconds");
    if (!first && time < previous) item.Member("time").Fail("must not come before the one above it");
    return time;
}

// The library stores parsed non-negative integers as unsigned, so both kinds are checked against
// int's range. 2147483648 and 5.0 both come back absent, which the caller reports unless the value
// is a string.
std::optional<int> SmallInteger(const nlohmann::json& v) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
            return static_cast<int>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<int>(n);
    }
    return std::nullopt;
}

enum class Channels { Position, Scale, Alpha };

std::vector<Keyframe> ReadTrack(JsonNode list, Channels channels, double& last) {
    list.ExpectArray();
    if (list.Size() == 0 || list.Size() > kMaxKeys) list.Fail("needs 1 to 10000 keys");
    std::vector<Keyframe> keys;
    double previous = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        JsonNode item = list.Element(i);
        item.ExpectObject().AllowOnly({"time", "value", "curve"});
        Keyframe key;
        // Order is checked on the double as read; only the stored key is narrowed to float.
        previous = ReadTime(item, previous, i == 0);
        key.time = static_cast<float>(previous);
        if (item.Has("curve")) {
            auto curve = CurveNamed(item.Member("curve").AsString());
            if (!curve) item.Member("curve").Fail("must be linear, stepped, easeIn, easeOut or easeInOut");
            key.curve = *curve;
        }
        JsonNode value = item.Member("value");
        if (channels == Channels::Alpha) {
            const double a = value.AsNumber();
            if (a < 0 || a > 1) value.Fail("must be between 0 and 1");
            key.value = {static_cast<float>(a), 0, 0, 0};
        } else if (channels == Channels::Scale && value.Value().is_number()) {
            const float s = static_cast<float>(value.AsNumber());
            key.value = {s, s, s, 0};
        } else {
            // A missing z must change nothing: 1 for scale, which multiplies, and 0 for position,
            // which is added. A scale of [2, 3] becomes (2, 3, 1).
            const Vec3 v = value.AsVec(channels == Channels::Scale ? 1.0f : 0.0f);
            key.value = {v.x, v.y, v.z, 0};
        }
        keys.push_back(key);
    }
    // Raises the shared maximum and never lowers it, so the order in which tracks are read does
    // not matter.
    last = std::max(last, previous);
    return keys;
}

}  // namespace

TimelineClip ParseTimelineClip(std::string_view text, std::string_view source) {
    // The nodes keep pointers to this document and to `src`, so both must be locals that outlive
    // them.
    const nlohmann::json doc = ParseAnimJson(text, source);
    const std::string src(source);
    JsonNode root(doc, src, "");
    root.ExpectObject().AllowOnly({"duration", "position", "scale", "alpha", "events"});
    TimelineClip clip;
    clip.source = src;
    double last = 0;
    if (root.Has("position")) clip.position = ReadTrack(root.Member("position"), Channels::Position, last);
    if (root.Has("scale")) clip.scale = ReadTrack(root.Member("scale"), Channels::Scale, last);
    if (root.Has("alpha")) clip.alpha = ReadTrack(root.Member("alpha"), Channels::Alpha, last);
    if (root.Has("events")) {
        JsonNode list = root.Member("events");
        list.ExpectArray();
        if (list.Size() > kMaxKeys) list.Fail("has more than 10000 events");
        double previous = 0;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonNode item = list.Element(i);
            item.ExpectObject().AllowOnly({"time", "handler", "arg"});
            TimelineEvent event;
            previous = ReadTime(item, previous, i == 0);
            event.timeUs = Micros(previous);
            event.handler = item.Member("handler").AsString();
            if (event.handler.empty()) item.Member("handler").Fail("must name a handler");
            if (item.Has("arg")) {
                const nlohmann::json& arg = item.Member("arg").Value();
                if (auto number = SmallInteger(arg))
                    event.arg = *number;
                else if (arg.is_string())
                    event.arg = arg.get<std::string>();
                else
                    item.Member("arg").Fail("must be an integer or a string");
            }
            clip.events.push_back(std::move(event));
        }
        last = std::max(last, previous);
    }
    double duration = last;
    // With a last key at 1.5 and a last event at 2.2, the default is 2.2; a given 3 leaves a tail
    // and 2 is refused. As `last` is at least 0, negative durations fail here too.
    if (root.Has("duration")) {
        duration = root.Member("duration").AsNumber();
        if (duration < last) root.Member("duration").Fail("ends before the last key or event");
        if (duration > kMaxSeconds) root.Member("duration").Fail("must be at most 3600 seconds");
    }
    clip.durationUs = Micros(duration);
    return clip;
}

namespace TimelineClips {

namespace {
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const TimelineClip>> clips;
};
// Built on first call, so it does not depend on the order in which static objects are initialised.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

const Services::Registration s_reset(ClearCache);
}  // namespace

std::shared_ptr<const TimelineClip> Load(std::string_view path) {
    Cache& cache = TheCache();
    const std::string key(path);
    {
        // The lock is held only for the lookup, so reading and parsing a file does not block other
        // loads.
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    }
    auto file = Resources::Locate(path, {".json"});
    // Absence is not cached, so a file that appears later is found by the next call.
    if (!file) return nullptr;
    auto bytes = ReadRegularFile(InDataFolder(), *file);
    if (!bytes) return nullptr;
    auto clip = std::make_shared<const TimelineClip>(ParseTimelineClip(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key + ".json"));
    std::lock_guard lock(cache.mutex);
    // If another thread stored the same path meanwhile, emplace keeps that entry and it is
    // returned, so both callers share one clip.
    return cache.clips.emplace(key, std::move(clip)).first->second;
}

// Clips still held elsewhere live on through their shared pointers; only the cache lets go of
// them.
void ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().clips.clear();
}

}  // namespace TimelineClips
}  // namespace engine
