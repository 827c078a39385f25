/*
 * Advances a figure's animations in whole microseconds, writes their sampled values into a
 * skeleton and tells listeners about finished play-throughs. Advance only moves the track clocks;
 * Apply turns them into a pose without changing them, and DispatchCompletions compares them with
 * the count already reported. Tracks hold raw pointers into the figure data that m_data keeps
 * alive, so Reset replaces both together. Listeners may call back into this class, and two
 * generation counters let the running loops notice that their lists were replaced.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
const std::string kNoName;
}

std::int64_t AnimationState::Track::Finished() const {
    // timeUs is never wrapped, so the division counts whole loops: 2,500,000 us of a 1,000,000 us
    // loop gives 2. A loop needs a durationUs above zero, here and for the modulo in Apply.
    if (!animation) return 0;
    if (loop) return timeUs / animation->durationUs;
    return timeUs >= animation->durationUs ? 1 : 0;
}

void AnimationState::Reset(std::shared_ptr<const FigureData> data) {
    m_data = std::move(data);
    // The tracks point into the old data, which may just have been freed, so they must go with it.
    m_tracks.clear();
    m_listeners.clear();
    ++m_generation;
    ++m_listenerGeneration;
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = m_data ? m_data->FindAnimation(name) : nullptr;
    if (!animation || track < 0 || track >= kMaxTracks) {
        const std::string figure = m_data ? m_data->source : std::string("an empty figure");
        Log::Warning(!animation ? "no animation '" + std::string(name) + "' in " + figure
                                : "track " + std::to_string(track) + " is out of range in " + figure);
        return false;
    }
    // Setting track 3 on an empty list makes four entries; 0 to 2 have no animation, so readers
    // must check for null.
    if (m_tracks.size() <= static_cast<std::size_t>(track))
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    m_tracks[static_cast<std::size_t>(track)] = Track{animation, loop, 0, 0};
    ++m_generation;
    return true;
}

void AnimationState::ClearTracks() {
    m_tracks.clear();
    ++m_generation;
}

void AnimationState::AddCompleteListener(const Live* owner, Listener listener) {
    // A dead owner's address may come back as a new owner: only live entries count.
    for (const Entry& e : m_listeners)
        if (e.key == owner && e.OwnerAlive()) return;
    // The life token can still be asked once the owner is gone; the raw pointer serves only as a
    // key.
    m_listeners.push_back({owner, owner ? owner->Life() : nullptr, std::move(listener)});
}

std::size_t AnimationState::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_listeners.begin(), m_listeners.end(), [](const Entry& e) { return e.OwnerAlive(); }));
}

const AnimationState::Track* AnimationState::TrackAt(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return nullptr;
    const Track& t = m_tracks[static_cast<std::size_t>(track)];
    return t.animation ? &t : nullptr;
}

const std::string& AnimationState::CurrentName(int track) const {
    const Track* t = TrackAt(track);
    return t ? t->animation->name : kNoName;
}

bool AnimationState::CurrentLoop(int track) const {
    const Track* t = TrackAt(track);
    return t && t->loop;
}

double AnimationState::TrackTime(int track) const {
    const Track* t = TrackAt(track);
    return t ? static_cast<double>(t->timeUs) / 1e6 : 0.0;
}

bool AnimationState::HasTracks() const {
    return std::any_of(m_tracks.begin(), m_tracks.end(),
                       [](const Track& t) { return t.animation != nullptr; });
}

bool AnimationState::IsMoving() const {
    return std::any_of(m_tracks.begin(), m_tracks.end(), [](const Track& t) {
        return t.animation && (t.loop || t.timeUs < t.animation->durationUs);
    });
}

void AnimationState::Advance(std::int64_t us) {
    if (us <= 0) return;
    for (Track& t : m_tracks)
        if (t.animation) t.timeUs += us;
}

void AnimationState::Apply(Skeleton& skeleton, int beatHertz, std::vector<PoseSample>* samples) const {
    if (samples) samples->clear();
    const FigureData* data = skeleton.Data();
    // Timeline targets are plain indices into this figure's bones and slots, so a skeleton of
    // other data is left alone.
    if (!data || data != m_data.get()) return;
    for (const Track& t : m_tracks) {
        if (!t.animation) continue;
        std::int64_t at =
            t.loop ? t.timeUs % t.animation->durationUs : std::min(t.timeUs, t.animation->durationUs);
        if (beatHertz > 0) {
            // Rounds to the nearest beat, then back to microseconds: at 60 Hz, 20,000 us is beat
            // 1, sampled at 16,667 us. The cap keeps a beat beyond the end on the last pose.
            const std::int64_t beat = (at * beatHertz + 500000) / 1000000;
            at = std::min((beat * 1000000 + beatHertz / 2) / beatHertz, t.animation->durationUs);
        }
        if (samples) samples->push_back({t.animation, at});
        ApplyOne(*t.animation, at, skeleton);
    }
}

std::optional<std::int64_t> AnimationState::MicrosToNextBeat(int beatHertz) const {
    std::optional<std::int64_t> next;
    const std::int64_t hz = std::max(1, beatHertz);
    for (const Track& t : m_tracks) {
        if (!t.animation || (!t.loop && t.timeUs >= t.animation->durationUs)) continue;
        const std::int64_t at = t.loop ? t.timeUs % t.animation->durationUs : t.timeUs;
        // Apply samples the nearest beat: the next one is taken once `at` passes half-way to it.
        const std::int64_t beat = (at * hz + 500000) / 1000000;
        // The first microsecond that Apply rounds to the next beat, hence the rounding up: at 60
        // Hz from time 0 it is 8,334, as 8,333 still gives beat 0.
        const std::int64_t change = ((beat + 1) * 1000000 - 500000 + hz - 1) / hz;
        // The end of a play-through may come before that beat. Both lie after `at`, so the wait is
        // at least 1.
        const std::int64_t wait = std::min(change, t.animation->durationUs) - at;
        if (!next || wait < *next) next = wait;
    }
    return next;
}

// Bone values are computed from the setup pose, not the current one, so repeated calls do not add
// up and a later track replaces an earlier one's value. Whatever has no timeline stays as it was.
// The animation must belong to the skeleton's figure.
void AnimationState::ApplyOne(const Animation& animation, std::int64_t atUs, Skeleton& skeleton) {
    const FigureData* data = skeleton.Data();
    if (!data) return;
    std::vector<BonePose>& bones = skeleton.Bones();
    std::vector<Color>& tints = skeleton.SlotTints();
    const double seconds = static_cast<double>(atUs) / 1e6;
    for (const AnimTimeline& timeline : animation.timelines) {
        const std::array<float, 4> v = SampleKeys(timeline.keys, seconds);
        const std::size_t target = static_cast<std::size_t>(timeline.target);
        switch (timeline.kind) {
            case TimelineKind::Rotate:
                bones[target].rotation = data->bones[target].rotation + v[0];
                break;
            case TimelineKind::Translate:
                bones[target].x = data->bones[target].x + v[0];
                bones[target].y = data->bones[target].y + v[1];
                break;
            case TimelineKind::Scale:
                bones[target].scaleX = data->bones[target].scaleX * v[0];
                bones[target].scaleY = data->bones[target].scaleY * v[1];
                break;
            case TimelineKind::Color:
                tints[target] = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
}

void AnimationState::DispatchCompletions(const std::shared_ptr<LifeToken>& alive) {
    const std::uint64_t generation = m_generation;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        // One long Advance can finish several loops, and each gets its own round of calls. It is
        // counted before the call, so a listener that dispatches again does not report it twice.
        while (m_tracks[i].reported < m_tracks[i].Finished()) {
            ++m_tracks[i].reported;
            // The order matters: after a false result this object may be gone, so m_generation is
            // read only after a true one.
            if (!Notify(alive) || m_generation != generation) return;
        }
    }
}

bool AnimationState::Notify(const std::shared_ptr<LifeToken>& alive) {
    // Pruned only here, before any call: listeners added during the calls are appended behind.
    std::erase_if(m_listeners, [](const Entry& e) { return !e.OwnerAlive(); });
    const std::size_t count = m_listeners.size();
    const std::uint64_t listeners = m_listenerGeneration;
    // Indexing survives listeners appended during a call, and the fixed count leaves those for the
    // next round. Reset empties the list, so the generation is tested before the index is used
    // again.
    for (std::size_t i = 0; i < count && m_listenerGeneration == listeners; ++i) {
        // An earlier listener of this round may have destroyed this owner.
        if (!m_listeners[i].OwnerAlive()) continue;
        // A copy: the call may rebuild the figure, which drops the listeners it runs from.
        Listener fn = m_listeners[i].fn;
        fn();
        if (!alive->alive) return false;
    }
    return true;
}

}  // namespace engine
