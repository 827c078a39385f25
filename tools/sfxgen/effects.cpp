/*
 * Builds each effect by mixing tones, and for some filtered noise, into one sample buffer that
 * grows as later notes are added. Start times are seconds from the beginning of the effect, so the
 * order of the calls does not set the order of the sounds. The cat sounds begin from Meow, which
 * computes its samples directly. Finish comes last in every effect: it adds the optional room and
 * scales the result to a common peak, so the levels given to the notes only balance them against
 * one another.
 */
#include "effects.h"

#include <cmath>

#include "reverb.h"

namespace sfxgen {

namespace {
constexpr float kEffectPeak = 0.7f;  // about -3 dB, leaving room for a few at once

// Notes by MIDI number.
constexpr int C4 = 60, E4 = 64, F4 = 65, G4 = 67, A4 = 69;
constexpr int C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88, G6 = 91, C7 = 96;

// Sets a steady pitch from a MIDI number and leaves the end pitch and vibrato at their defaults.
// Callers that pass 0 for midi overwrite the pitch in Hz afterwards.
Tone Note(float start, float length, int midi, float level, Shape shape, Envelope env) {
    Tone t;
    t.start = start;
    t.length = length;
    t.from = NoteHz(midi);
    t.level = level;
    t.shape = shape;
    t.envelope = env;
    return t;
}

// With roomWet 0 the sound keeps its length and is only scaled; otherwise it grows by 0.4 s.
Samples Finish(Samples s, float roomWet = 0) {
    if (roomWet > 0) {
        // Reverberate returns as many samples as it gets, so the silence must be added before the
        // call.
        s.resize(s.size() + SampleCount(0.4f), 0.0f);  // room for the tail
        s = Reverberate(s, {0.75f, 0.35f, roomWet}, false);
        // The tail fades to silence rather than stopping where the buffer ends.
        const std::size_t fade = SampleCount(0.15f);
        // Counts back from the end: i = 0 silences the last sample, and the gain rises towards 1
        // at 0.15 s before it. The 0.4 s added above guarantees that many samples.
        for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    // Scaling follows the reverb because the wet signal changes the peak.
    Normalize(s, kEffectPeak);
    return s;
}

// A cat's voice: a glide through `pitches` (Hz at even steps) with harmonics that open and
// close like a mouth, "m-ee-ow". `rough` adds a growl.
Samples Meow(const std::vector<float>& pitches, float length, float bright, float rough) {
    // Needs at least two pitches and more than one sample: pitches.size() - 2 would wrap round
    // below two, and n - 1 is a divisor.
    Samples s(SampleCount(length), 0.0f);
    double phase = 0;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        const float at = along * static_cast<float>(pitches.size() - 1);
        // Picks the pair of pitches to blend. With four pitches, halfway along gives at = 1.5 and
        // k = 1, so 620, 760, 900, 820 yields 830 Hz. At the very end at = 3, and the limit of 2
        // keeps k + 1 inside the list.
        const std::size_t k = std::min(static_cast<std::size_t>(at), pitches.size() - 2);
        const float hz = pitches[k] + (pitches[k + 1] - pitches[k]) * (at - static_cast<float>(k));
        const float mouth = std::sin(3.14159265f * along);  // opens then closes
        // The resonance starts at 700 Hz, peaks mid-sound and returns; bright 1 takes it to 2100
        // Hz, bright 0.45 to 1330 Hz.
        const float formant = 700 + bright * 1400 * mouth;
        float v = 0;
        for (int h = 1; h <= 10; ++h) {
            const float f = hz * static_cast<float>(h);
            // A harmonic on the resonance passes at full gain, one 500 Hz away at half.
            const float gain = 1.0f / (1.0f + std::pow((f - formant) / 500.0f, 2.0f));
            v += gain * std::sin(6.2831853f * static_cast<float>(phase * h));
        }
        const float age = static_cast<float>(i) / kRate;
        // Swings the loudness 28 times a second between 1 and 1 - rough; rough 0.6 dips to 0.4,
        // and rough 0 leaves it steady.
        const float growl = 1 - rough * 0.5f * (1 + std::sin(6.2831853f * 28 * age));
        // Fades in over 30 ms and out over 80 ms, so neither end clicks; between them the loudness
        // follows the mouth.
        const float env =
            std::min(1.0f, age / 0.03f) * std::min(1.0f, (length - age) / 0.08f) * (0.4f + 0.6f * mouth);
        s[i] = v * env * growl;
        // Phase is summed in cycles from the current pitch, so the wave stays continuous while the
        // pitch glides.
        phase += hz / kRate;
    }
    return s;
}
}  // namespace

Samples ButtonTap() {
    Samples s;
    Tone t = Note(0, 0.07f, 0, 0.8f, Shape::Sine, {0.002f, 0.018f, 0.01f});
    t.from = 1500;
    t.to = 900;
    AddTone(s, t);
    AddNoise(s, 0, 0.012f, 0.25f, 6000, {0.001f, 0.004f, 0.004f}, 7);
    return Finish(s);
}

Samples PickerChoice() {
    Samples s;
    const Envelope env{0.003f, 0.05f, 0.02f};
    AddTone(s, Note(0, 0.09f, E5 + 12, 0.6f, Shape::Triangle, env));
    AddTone(s, Note(0.06f, 0.12f, G5 + 12, 0.6f, Shape::Triangle, env));
    return Finish(s);
}

// A plop as the ball lands, then a note whose pitch tells the kind; the special ball sparkles.
Samples BallDrop(int kind) {
    Samples s;
    Tone plop = Note(0, 0.12f, 0, 0.9f, Shape::Sine, {0.002f, 0.04f, 0.02f});
    plop.from = 420;
    plop.to = 140;
    AddTone(s, plop);
    const Envelope ring{0.004f, 0.18f, 0.05f};
    // Kinds 1 to 3 climb the C major chord; any other value, not just 20, takes the sparkle.
    switch (kind) {
        case 1:
            AddTone(s, Note(0.03f, 0.35f, C5, 0.5f, Shape::Bell, ring));
            break;
        case 2:
            AddTone(s, Note(0.03f, 0.35f, E5, 0.5f, Shape::Bell, ring));
            break;
        case 3:
            AddTone(s, Note(0.03f, 0.35f, G5, 0.5f, Shape::Bell, ring));
            break;
        default: {
            const int sparkle[] = {C6, E6, G6, C7};
            for (int i = 0; i < 4; ++i)
                AddTone(s, Note(0.03f + 0.05f * static_cast<float>(i), 0.3f, sparkle[i], 0.35f, Shape::Bell,
                                ring));
            AddNoise(s, 0.03f, 0.3f, 0.08f, 9000, {0.05f, 0.1f, 0.1f}, 20);
            break;
        }
    }
    return Finish(s);
}

Samples CatSatisfied() {
    Samples s = Meow({620, 760, 900, 820}, 0.42f, 1.0f, 0);
    // The bell ends at 0.5 s, past the 0.42 s of the voice, so AddTone lengthens the buffer.
    AddTone(s, Note(0.3f, 0.2f, E6, 0.15f, Shape::Bell, {0.004f, 0.08f, 0.05f}));
    return Finish(s, 0.15f);
}

Samples CatOverfilled() {
    Samples s = Meow({380, 430, 330, 250}, 0.6f, 0.45f, 0.6f);
    return Finish(s, 0.1f);
}

Samples WinFanfare() {
    Samples s;
    // A decay of 0 holds the level until the release.
    const Envelope brass{0.03f, 0, 0.12f};
    const int rise[] = {C5, E5, G5};
    // Notes start 0.13 s apart but last 0.16 s, so they overlap slightly. The third ends at 0.42
    // s, just where the chord enters.
    for (int i = 0; i < 3; ++i)
        AddTone(s, Note(0.13f * static_cast<float>(i), 0.16f, rise[i], 0.45f, Shape::Soft, brass));
    for (int midi : {C5, E5, G5, C6}) {
        Tone chord = Note(0.42f, 0.9f, midi, 0.3f, Shape::Soft, {0.03f, 0.9f, 0.3f});
        chord.vibrato = 0.004f;
        AddTone(s, chord);
    }
    AddTone(s, Note(0.42f, 0.25f, C4, 0.35f, Shape::Triangle, {0.01f, 0.2f, 0.08f}));
    for (int i = 0; i < 4; ++i)
        AddTone(s, Note(0.5f + 0.09f * static_cast<float>(i), 0.4f, C6 + 4 * i, 0.15f, Shape::Bell,
                        {0.003f, 0.15f, 0.1f}));
    return Finish(s, 0.25f);
}

// Down a semitone at a time, the last note long and wavering: a sad trombone in small.
Samples LoseSting() {
    Samples s;
    const int fall[] = {G4, G4 - 1, F4};
    for (int i = 0; i < 3; ++i)
        AddTone(s,
                Note(0.24f * static_cast<float>(i), 0.22f, fall[i], 0.45f, Shape::Soft, {0.02f, 0, 0.06f}));
    Tone last = Note(0.72f, 0.7f, E4, 0.45f, Shape::Soft, {0.02f, 0.5f, 0.25f});
    // Slides a semitone down over the whole note, carrying on the steps of the first three; the
    // bass below it stays on its pitch.
    last.to = NoteHz(E4 - 1);
    last.vibrato = 0.02f;
    AddTone(s, last);
    AddTone(s, Note(0.72f, 0.7f, E4 - 24, 0.3f, Shape::Triangle, {0.02f, 0.4f, 0.25f}));
    return Finish(s, 0.15f);
}

Samples CoinsCounted() {
    Samples s;
    for (int i = 0; i < 6; ++i) {
        const int midi = i % 2 == 0 ? 95 : 100;  // B6, E7
        AddTone(s,
                Note(0.07f * static_cast<float>(i), 0.22f, midi, 0.4f, Shape::Bell, {0.002f, 0.06f, 0.05f}));
    }
    return Finish(s, 0.1f);
}

// The drawer of a till, then its bell.
Samples Purchase() {
    Samples s;
    AddNoise(s, 0, 0.06f, 0.5f, 3000, {0.002f, 0.02f, 0.02f}, 31);
    Tone thunk = Note(0, 0.08f, 0, 0.6f, Shape::Sine, {0.002f, 0.03f, 0.02f});
    thunk.from = 300;
    thunk.to = 120;
    AddTone(s, thunk);
    AddTone(s, Note(0.08f, 0.5f, E6, 0.45f, Shape::Bell, {0.002f, 0.2f, 0.1f}));
    // G6 + 1 is 92, four semitones above E6, so the two bells make a major third.
    AddTone(s, Note(0.08f, 0.5f, G6 + 1, 0.35f, Shape::Bell, {0.002f, 0.2f, 0.1f}));
    return Finish(s, 0.12f);
}

Samples Refusal() {
    Samples s;
    const Envelope bonk{0.005f, 0.08f, 0.03f};
    AddTone(s, Note(0, 0.13f, A4 - 12, 0.5f, Shape::Soft, bonk));
    // Two semitones lower, starting 0.02 s after the first note ends.
    AddTone(s, Note(0.15f, 0.18f, G4 - 12, 0.5f, Shape::Soft, bonk));
    return Finish(s);
}

Samples Reveal() {
    Samples s;
    for (int midi : {C5, E5, G5}) {
        // The slow 0.35 s attack lets the chord swell under the run of bells.
        Tone pad = Note(0, 1.1f, midi, 0.18f, Shape::Triangle, {0.35f, 0.6f, 0.35f});
        pad.vibrato = 0.003f;
        AddTone(s, pad);
    }
    const int steps[] = {C6, C6 + 2, E6, G6, C7};
    for (int i = 0; i < 5; ++i)
        AddTone(s, Note(0.1f + 0.08f * static_cast<float>(i), 0.45f, steps[i], 0.25f, Shape::Bell,
                        {0.003f, 0.2f, 0.12f}));
    AddNoise(s, 0.05f, 0.8f, 0.05f, 8000, {0.3f, 0.3f, 0.3f}, 53);
    return Finish(s, 0.3f);
}

}  // namespace sfxgen
