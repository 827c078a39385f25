#pragma once
// Plays a figure's animations on numbered tracks and reports every finished play-through to
// completion listeners. Time is kept in integer microseconds, so a loop ends on an exact frame.
// A listener may change this state or destroy whoever owns it from inside its call. Touches the
// pose only through Apply.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/figure.h"
#include "engine/anim/skeleton.h"
#include "engine/core/live.h"

namespace engine {

// One animation as a pose was sampled from it: equal lists give equal poses of one figure.
struct PoseSample {
    const Animation* animation = nullptr;
    std::int64_t atUs = 0;
    friend bool operator==(const PoseSample&, const PoseSample&) = default;
};

class AnimationState {
public:
    using Listener = std::function<void()>;
    static constexpr int kMaxTracks = 16;

    // Forgets every track and listener; from now on animations are looked up in `data` (null: none).
    void Reset(std::shared_ptr<const FigureData> data);

    // Plays `name` on `track` from its start, replacing what played there. False, with a warning
    // and no change, when the figure has no such animation or the track number is out of range.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Empties every track at once, without blending; the pose stays as it was.
    void ClearTracks();
    // Called at each finished play-through: every loop of a looping animation, the end of a
    // one-shot. One listener per owner: adding again for the same owner changes nothing. The
    // listener of a destroyed owner is dropped uncalled; a null owner is a key like any other.
    void AddCompleteListener(const Live* owner, Listener listener);
    std::size_t ListenerCount() const;

    const std::string& CurrentName(int track = 0) const;  // empty when nothing plays there
    bool CurrentLoop(int track = 0) const;
    double TrackTime(int track = 0) const;  // seconds since the animation started there
    bool HasTracks() const;
    // Some track still changes the pose: a loop, or a one-shot before its end.
    bool IsMoving() const;
    // Changes whenever tracks are set, cleared or reset, so callers can tell a listener did it.
    std::uint64_t Generation() const { return m_generation; }

    void Advance(std::int64_t us);
    // Writes the tracks' current values over a skeleton in its setup pose; later tracks win.
    // With a `beatHertz` (the display's refresh), each track is sampled at the nearest beat, so
    // figures at the same point of an animation share one pose; `samples` (when given) receives
    // what was sampled.
    void Apply(Skeleton& skeleton, int beatHertz = 0, std::vector<PoseSample>* samples = nullptr) const;
    // Track time until a pose sampled at `beatHertz` would change or a play-through ends: when
    // a figure on a beat of its own next needs a frame. Absent when no track moves.
    std::optional<std::int64_t> MicrosToNextBeat(int beatHertz) const;
    // Writes one animation's values at `atUs` over the skeleton, outside any track.
    static void ApplyOne(const Animation& animation, std::int64_t atUs, Skeleton& skeleton);
    // Calls the listeners for every play-through finished so far. `alive` is the owner's life:
    // once a listener destroys the owner, nothing of this state is touched again. Stops early
    // when a listener changes the tracks; their new animations start from nothing finished.
    void DispatchCompletions(const std::shared_ptr<LifeToken>& alive);

private:
    struct Track {
        const Animation* animation = nullptr;
        bool loop = false;
        std::int64_t timeUs = 0;
        std::int64_t reported = 0;  // play-throughs already reported
        std::int64_t Finished() const;
    };
    struct Entry {
        const Live* key = nullptr;
        std::shared_ptr<LifeToken> owner;  // null for a null key
        Listener fn;
        bool OwnerAlive() const { return !key || owner->alive; }
    };
    const Track* TrackAt(int track) const;
    // False when the owner died during a call.
    bool Notify(const std::shared_ptr<LifeToken>& alive);

    std::shared_ptr<const FigureData> m_data;
    std::vector<Track> m_tracks;
    std::vector<Entry> m_listeners;
    std::uint64_t m_generation = 0;
    std::uint64_t m_listenerGeneration = 0;
};

}  // namespace engine
