/*
 * Feeds each sample through four parallel combs, whose sum then passes through two all-pass stages
 * in series. All six keep their delay lines for the length of one call, so calls do not affect
 * each other.
 */
#include "reverb.h"

#include <array>

namespace sfxgen {

namespace {
class Comb {
public:
    explicit Comb(std::size_t length) : m_buffer(length, 0.0f) {}
    float Process(float in, float feedback, float damping) {
        const float out = m_buffer[m_at];
        // A one-pole low-pass inside the loop: each trip round the delay loses more treble.
        // Feedback must stay below 1 for the tail to die away.
        m_store = out * (1 - damping) + m_store * damping;
        m_buffer[m_at] = in + m_store * feedback;
        m_at = (m_at + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_at = 0;
    float m_store = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : m_buffer(length, 0.0f) {}
    // A lone impulse comes out negated at once, then positive after the delay, halving on each
    // later trip.
    float Process(float in) {
        constexpr float kGain = 0.5f;
        const float delayed = m_buffer[m_at];
        const float out = delayed - in;
        m_buffer[m_at] = in + delayed * kGain;
        m_at = (m_at + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_at = 0;
};
}  // namespace

Samples Reverberate(const Samples& in, const RoomSettings& room, bool loop) {
    // Mutually prime lengths, so the combs' echoes do not pile up on one another.
    std::array<Comb, 4> combs{Comb(557), Comb(593), Comb(641), Comb(677)};
    std::array<AllPass, 2> diffusers{AllPass(277), AllPass(221)};
    const std::size_t n = in.size();
    const std::size_t passes = loop ? 2 : 1;
    Samples out(n, 0.0f);
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // A quarter each, since four combs are summed.
            const float x = in[i] * 0.25f;
            float sum = 0;
            for (Comb& c : combs) sum += c.Process(x, room.feedback, room.damping);
            for (AllPass& a : diffusers) sum = a.Process(sum);
            // The second pass overwrites the first, while the delay lines carry over.
            out[i] = in[i] + room.wet * sum;
        }
    }
    return out;
}

}  // namespace sfxgen
