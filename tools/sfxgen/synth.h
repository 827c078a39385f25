#pragma once
// The sound generator's building blocks: a mono float buffer at one rate, tones with an
// envelope and a pitch glide, filtered noise, and a random source of our own so that the same
// program always writes the same samples.

#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int kRate = 22050;

using Samples = std::vector<float>;

enum class Shape { Sine, Triangle, Soft, Bell, Pluck };

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.2f;     // time constant of the exponential fall after the attack; 0 holds
    float release = 0.02f;  // seconds of fade at the end, so no tone stops with a click
};

struct Tone {
    float start = 0;  // seconds into the buffer
    float length = 0.2f;
    float from = 440;  // Hz at the start
    float to = 0;      // Hz at the end; 0 keeps `from`
    float level = 0.5f;
    Shape shape = Shape::Sine;
    Envelope envelope;
    float vibrato = 0;  // depth as a fraction of the pitch, at 5.5 Hz
};

float NoteHz(int midi);
std::size_t SampleCount(float seconds);

// Adds the tone into `out`, which grows to hold it. With `wrap`, samples past the end fold
// back to the start instead, for loops.
void AddTone(Samples& out, const Tone& tone, bool wrap = false);

// The wave of one shape at `phase` (cycles) and `age` seconds into the note.
float Wave(Shape shape, double phase, float age);

class Random {
public:
    explicit Random(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next();  // -1..1
private:
    std::uint32_t m_state;
};

// Noise through a one-pole low-pass at `cutoff` Hz, shaped by the envelope.
void AddNoise(Samples& out, float start, float length, float level, float cutoff, const Envelope& env,
              std::uint32_t seed);

// Scales so the loudest sample reaches `peak`.
void Normalize(Samples& s, float peak);

}  // namespace sfxgen
