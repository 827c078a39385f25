/*
 * Supplies the building blocks of the sounds: AddTone and AddNoise mix into a buffer, adding to
 * what is there, and Normalize scales the finished mix. Both shape their level with EnvelopeAt,
 * and AddTone takes its waveform from Wave. Phase is counted in cycles, time in seconds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Linear attack, exponential decay, then a linear release that reaches zero at length. Decay is a
// time constant: that long after the attack the level is about 0.37. A zero attack skips the
// division.
float EnvelopeAt(const Envelope& e, float age, float length) {
    float level = age < e.attack ? age / e.attack : 1.0f;
    if (e.decay > 0 && age > e.attack) level *= std::exp(-(age - e.attack) / e.decay);
    const float left = length - age;
    if (left < e.release) level *= std::max(0.0f, left / e.release);
    return level;
}

// Partials of a struck bar: their ratios and how much faster the upper ones die away.
float BellWave(double phase, float age) {
    // Needs the running phase, not its fraction: 2.76 and 5.40 are not whole, so wrapping each
    // cycle would make the upper partials jump.
    const double p = kTwoPi * phase;
    return static_cast<float>(std::sin(p) + 0.5 * std::exp(-age * 6.0) * std::sin(2.76 * p) +
                              0.25 * std::exp(-age * 12.0) * std::sin(5.40 * p)) /
           1.75f;
}

float PluckWave(double phase, float age) {
    double sum = 0;
    for (int h = 1; h <= 6; ++h) sum += std::exp(-age * 3.0 * h) / h * std::sin(kTwoPi * phase * h);
    return static_cast<float>(sum / 1.6);
}
}  // namespace

float NoteHz(int midi) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 is 880 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

float Wave(Shape shape, double phase, float age) {
    const double frac = phase - std::floor(phase);
    switch (shape) {
        case Shape::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Shape::Triangle:
            // Rises from -1 to 1 in the first half cycle and falls back in the second.
            return static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
        case Shape::Soft: {
            const double p = kTwoPi * phase;
            // The first three odd harmonics of a square wave.
            return static_cast<float>(std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5) / 1.2f;
        }
        case Shape::Bell:
            return BellWave(phase, age);
        case Shape::Pluck:
            return PluckWave(phase, age);
    }
    return 0;
}

void AddTone(Samples& out, const Tone& t, bool wrap) {
    const std::size_t first = SampleCount(t.start);
    const std::size_t count = SampleCount(t.length);
    // With wrap the buffer keeps its size and notes past the end continue at the start, so it must
    // not be empty.
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.0f);
    // An end pitch of 0 or less means no glide.
    const float to = t.to > 0 ? t.to : t.from;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float age = static_cast<float>(i) / kRate;
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Glides are exponential, so they sound even across the range.
        float hz = t.from * std::pow(to / t.from, along);
        // Vibrato is a fraction of the pitch, at 5.5 Hz: 0.02 sways it by 2% either way.
        if (t.vibrato > 0) hz *= 1 + t.vibrato * std::sin(static_cast<float>(kTwoPi) * 5.5f * age);
        const float v = t.level * EnvelopeAt(t.envelope, age, t.length) * Wave(t.shape, phase, age);
        out[wrap ? (first + i) % out.size() : first + i] += v;
        phase += hz / kRate;
    }
}

float Random::Next() {
    // A xorshift step; a state of zero would stay zero for good.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

void AddNoise(Samples& out, float start, float length, float level, float cutoff, const Envelope& env,
              std::uint32_t seed) {
    const std::size_t first = SampleCount(start);
    const std::size_t count = SampleCount(length);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Random random(seed);
    // Coefficient of the one-pole low-pass below; a higher cutoff brings it nearer 1 and lets more
    // treble through.
    const float k = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoff / kRate);
    float y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        y += k * (random.Next() - y);
        out[first + i] += level * EnvelopeAt(env, static_cast<float>(i) / kRate, length) * y;
    }
}

void Normalize(Samples& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // Silence stays as it is, which avoids dividing by zero.
    if (loudest <= 0) return;
    for (float& v : s) v *= peak / loudest;
}

}  // namespace sfxgen
