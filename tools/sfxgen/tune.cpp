/*
 * Turns a score into one finished loop of samples. RenderLoop first sizes the buffer to the exact
 * length of the score, then walks the bars and adds the pad, bass, arpeggio and melody notes
 * through Voice. Voice writes with wrapping on, so the buffer must have its full length before the
 * first note. The dry mix then goes through the reverb, and its peak is set last.
 */
#include "tune.h"

#include "reverb.h"

namespace sfxgen {

namespace {
constexpr float kMusicPeak = 0.6f;

void Voice(Samples& loop, float start, float length, int midi, float level, Shape shape, Envelope env) {
    Tone t;
    t.start = start;
    t.length = length;
    t.from = NoteHz(midi);
    t.level = level;
    t.shape = shape;
    t.envelope = env;
    AddTone(loop, t, true);
}
}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Each melody entry is {beat, beats, midi}, with beats counted from 0 within its bar.
const Score& CalmScore() {
    constexpr int C = 60, D = 62, E = 64, F = 65, G = 67, A = 69;
    // Melody in the octave above middle C; 72 is C5.
    static const Score score{96,
                             {
                                 {C, false, {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}}},
                                 {A, true, {{0, 1, 69}, {1, 1, 72}, {2, 2, 76}}},
                                 {F, false, {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 72}}},
                                 {G, false, {{0, 3, 74}, {3, 1, 67}}},
                                 {C, false, {{0, 1, 76}, {1, 1, 79}, {2, 2, 76}}},
                                 {E, true, {{0, 1.5f, 74}, {1.5f, 0.5f, 76}, {2, 2, 71}}},
                                 {F, false, {{0, 1, 69}, {1, 1, 72}, {2, 1, 77}, {3, 1, 76}}},
                                 {G, false, {{0, 4, 74}}},
                                 {A, true, {{0, 1.5f, 84}, {1.5f, 0.5f, 83}, {2, 2, 81}}},
                                 {E, true, {{0, 2, 79}, {2, 1, 76}, {3, 1, 79}}},
                                 {F, false, {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 2, 77}}},
                                 {C, false, {{0, 3, 76}, {3, 1, 72}}},
                                 {D, true, {{0, 1, 74}, {1, 1, 77}, {2, 2, 81}}},
                                 {G, false, {{0, 1.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 71}}},
                                 {C, false, {{0, 2, 72}, {2, 2, 76}}},
                                 {G, false, {{0, 3, 74}}},
                             }};
    return score;
}

float LoopSeconds(const Score& score) {
    // The 16 bars of CalmScore at 96 beats a minute give 16 * 4 * 60 / 96 = 40 seconds.
    return static_cast<float>(score.bars.size()) * 4 * 60 / score.beatsPerMinute;
}

Samples RenderLoop(const Score& score) {
    Samples loop(SampleCount(LoopSeconds(score)), 0.0f);
    const float beat = 60 / score.beatsPerMinute;
    const float bar = 4 * beat;
    for (std::size_t b = 0; b < score.bars.size(); ++b) {
        const Bar& chord = score.bars[b];
        const float at = static_cast<float>(b) * bar;
        // Semitones from the root: a C major bar gives 60, 64, 67, and an A minor bar gives 69,
        // 72, 76.
        const int third = chord.minor ? 3 : 4;
        const int tones[] = {chord.root, chord.root + third, chord.root + 7};
        // Pad: the chord held through the bar, swelling in and out across the bar line.
        for (int midi : tones)
            Voice(loop, at, bar + 0.8f, midi - 12, 0.06f, Shape::Triangle, {0.8f, 0, 0.8f});
        // Bass: the root on beats 1 and 3.
        for (int half = 0; half < 2; ++half)
            Voice(loop, at + 2 * beat * static_cast<float>(half), 1.2f, chord.root - 24, 0.22f, Shape::Sine,
                  {0.01f, 0.6f, 0.3f});
        // Music box: the chord's tones up and down in eighths, softer off the beat.
        const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            const int step = pattern[i];
            // Step 3 is the root an octave up. It has no entry in `tones`, so it must be caught
            // before the lookup. A C major bar plays 72, 76, 79, 84, 79, 76, 79, 76.
            const int midi = step == 3 ? chord.root + 12 : tones[step];
            Voice(loop, at + beat / 2 * static_cast<float>(i), 0.9f, midi + 12, i % 2 ? 0.035f : 0.05f,
                  Shape::Pluck, {0.004f, 0.35f, 0.2f});
        }
        // Notes ring 0.6 seconds past their written length, over the next note or, in the last
        // bar, into the loop's start.
        for (const MelodyNote& n : chord.melody)
            Voice(loop, at + n.beat * beat, n.beats * beat + 0.6f, n.midi, 0.16f, Shape::Bell,
                  {0.01f, 0.7f, 0.4f});
    }
    Samples out = Reverberate(loop, {0.84f, 0.4f, 0.35f}, true);
    // Must follow the reverb, which changes the peak. The levels given to Voice therefore only
    // balance the voices.
    Normalize(out, kMusicPeak);
    return out;
}

}  // namespace sfxgen
