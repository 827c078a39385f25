#pragma once
// A small room: four damped feedback combs in parallel, then two all-pass diffusers.

#include "synth.h"

namespace sfxgen {

struct RoomSettings {
    float feedback = 0.8f;  // longer tails as it nears 1
    float damping = 0.3f;   // how fast the highs die in the tail
    float wet = 0.3f;       // share of the reverberated signal in the output
};

// Returns dry + wet. With `loop` the input is taken as one period of an endless loop: the
// room runs over it twice and keeps the second pass, so the tail of the end rings on into the
// start and the loop joins without a seam.
Samples Reverberate(const Samples& in, const RoomSettings& room, bool loop);

}  // namespace sfxgen
