#pragma once
// The background tune: a small sequencer that plays a written score on four voices (pad,
// bass, music-box arpeggio, bell melody) into one loop of exact length, with the note tails
// and the room's echo wrapping from the end into the start, so it repeats without a seam.

#include "synth.h"

namespace sfxgen {

// One bar of 4 beats: its chord and the melody notes in it.
struct MelodyNote {
    float beat;
    float beats;
    int midi;
};
struct Bar {
    int root;  // MIDI note of the chord's root, in octave 4
    bool minor;
    std::vector<MelodyNote> melody;
};

struct Score {
    float beatsPerMinute;
    std::vector<Bar> bars;
};

const Score& CalmScore();
float LoopSeconds(const Score& score);
Samples RenderLoop(const Score& score);

}  // namespace sfxgen
