/*
 * Frames a loop with copies of its own edges and records, in samples, where the loop itself begins
 * and how long it is.
 */
#include "loop_file.h"

#include <algorithm>

namespace sfxgen {

SoundFile FileOf(const Samples& sound, Playback playback) {
    if (playback == Playback::Once || sound.empty()) return {sound, {}};
    const std::size_t n = sound.size();
    // With a roll of 4410 and a loop of 100000, the file holds 108820 samples and the marks read
    // 4410 and 100000.
    const std::size_t roll = std::min(SampleCount(kLoopRollSeconds), n);
    Samples rolled;
    rolled.reserve(n + 2 * roll);
    rolled.insert(rolled.end(), sound.end() - static_cast<std::ptrdiff_t>(roll), sound.end());
    rolled.insert(rolled.end(), sound.begin(), sound.end());
    rolled.insert(rolled.end(), sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(roll));
    // The marks the mixer library reads, in samples.
    return {std::move(rolled), {{"LOOPSTART", std::to_string(roll)}, {"LOOPLENGTH", std::to_string(n)}}};
}

}  // namespace sfxgen
