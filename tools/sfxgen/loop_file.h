#pragma once
// A sound as its file holds it. A loop is written between a lead-in (its own last moments) and a
// tail (its first ones), with the tags that mark where it lies: the codec's and a resampler's
// edges, which take the file as silence beyond its ends, then fall outside the loop, and a
// player that loops between the marks joins its end to its start without a click.

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

namespace sfxgen {

// How the game plays a sound: once, or looped (the tune).
enum class Playback { Once, Loop };

using Tags = std::vector<std::pair<std::string, std::string>>;

struct SoundFile {
    Samples samples;
    Tags tags;  // comments of the Ogg stream
};

// Seconds of lead-in and of tail around a loop: more than the codec's longest block.
constexpr float kLoopRollSeconds = 0.2f;

SoundFile FileOf(const Samples& sound, Playback playback);

}  // namespace sfxgen
