#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kRampSeconds = 0.02f;     // a level change, without a click
constexpr float kGiveWaySeconds = 0.01f;  // an effect copy making room for a new one
constexpr float kReleaseSeconds = 0.08f;  // the limiter letting go
// A tune's end goes on into its tail while its start comes in: the same music, so the join has
// no step where the codec's noise differs between the two.
constexpr float kSeamSeconds = 0.01f;
}  // namespace

float Mixer::FramesOf(float seconds) const {
    // At least one frame, so a fade of zero seconds gives a step of 1 instead of a division by
    // zero.
    return std::max(1.0f, seconds * static_cast<float>(m_rate));
}

void Mixer::PlayEffect(const std::string& key, std::shared_ptr<const PcmFrames> pcm, float gain) {
    if (!pcm || pcm->empty()) return;
    // The oldest copies give way, so a cascade never stacks more than a few of one sound.
    int copies = 0;
    // Walks from the newest copy back. With four copies sounding, the fourth one met is the oldest
    // and starts to fade, leaving three plus the new one. Copies already fading are not counted.
    for (auto it = m_voices.rbegin(); it != m_voices.rend(); ++it) {
        if (it->music || it->key != key || it->endsFaded) continue;
        if (++copies >= kMostCopies) {
            it->endsFaded = true;
            it->fadeStep = -1 / FramesOf(kGiveWaySeconds);
        }
    }
    Voice v;
    v.pcm = std::move(pcm);
    v.key = key;
    v.volume = gain;
    m_voices.push_back(std::move(v));

    // Copies sounding together share the level, the older ones ramping down to it.
    int sounding = 0;
    // The new voice is already in the list, so the count is at least 1. Fading copies keep their
    // old share.
    for (const Voice& o : m_voices) sounding += !o.music && o.key == key && !o.endsFaded;
    const float share = 1 / static_cast<float>(sounding);
    for (Voice& o : m_voices)
        if (!o.music && o.key == key && !o.endsFaded) o.share = share;
    Voice& added = m_voices.back();
    // Starts at its target, so the attack of the sound is not softened by the ramp.
    added.gain = added.volume * added.share * kEffectsBus;
}

void Mixer::HaltEffects() {
    std::erase_if(m_voices, [](const Voice& v) { return !v.music; });
}

void Mixer::PlayMusic(std::shared_ptr<const PcmFrames> pcm, float gain, float fadeSeconds, MusicLoop loop) {
    StopMusic(fadeSeconds);
    if (!pcm || pcm->empty()) return;
    const std::size_t frames = pcm->size() / 2;
    const bool marked = loop.length > 0 && loop.from < frames && loop.length <= frames - loop.from;
    Voice v;
    v.pcm = std::move(pcm);
    v.music = true;
    v.loopFrom = marked ? loop.from : 0;
    v.loopEnd = marked ? loop.from + loop.length : frames;
    v.frame = v.loopFrom;
    v.gain = gain;
    v.fade = 0;
    v.fadeStep = 1 / FramesOf(fadeSeconds);
    m_musicGain = gain;
    m_voices.push_back(std::move(v));
}

void Mixer::StopMusic(float fadeSeconds) {
    for (Voice& v : m_voices) {
        // A tune already on its way out keeps its own pace.
        if (!v.music || v.endsFaded) continue;
        v.endsFaded = true;
        v.fadeStep = -1 / FramesOf(fadeSeconds);
    }
}

void Mixer::SetMusicGain(float gain) {
    m_musicGain = gain;
}

void Mixer::Render(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (m_paused) return;
    const float ramp = 1 / FramesOf(kRampSeconds);
    for (Voice& v : m_voices) {
        const PcmFrames& pcm = *v.pcm;
        const std::size_t length = v.music ? v.loopEnd : pcm.size() / 2;
        const std::size_t seam =
            std::min(static_cast<std::size_t>(FramesOf(kSeamSeconds)), pcm.size() / 2 - length);
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.frame >= length) {
                if (!v.music) break;
                v.frame = v.loopFrom;
                v.looped = true;
            }
            const float target = v.music ? v.volume * m_musicGain : v.volume * v.share * kEffectsBus;
            v.gain += std::clamp(target - v.gain, -ramp, ramp);
            v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
            const float k = v.gain * v.fade;
            float left = pcm[2 * v.frame], right = pcm[2 * v.frame + 1];
            if (const std::size_t into = v.frame - v.loopFrom; v.music && v.looped && into < seam) {
                const float w = static_cast<float>(into) / static_cast<float>(seam);
                const std::size_t tail = length + into;
                left = left * w + pcm[2 * tail] * (1 - w);
                right = right * w + pcm[2 * tail + 1] * (1 - w);
            }
            out[2 * i] += left * k;
            out[2 * i + 1] += right * k;
            ++v.frame;
        }
    }
    std::erase_if(m_voices, [](const Voice& v) {
        return (!v.music && v.frame >= v.pcm->size() / 2) || (v.endsFaded && v.fade <= 0);
    });

    // The limiter: takes at once what a frame needs to stay under the ceiling, gives it back slowly.
    const float release = 1 - std::exp(-1 / FramesOf(kReleaseSeconds));
    for (std::size_t i = 0; i < frames; ++i) {
        const float peak = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
        m_peakIn = std::max(m_peakIn, peak);
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        m_limiterGain = std::min(needed, m_limiterGain + (1 - m_limiterGain) * release);
        out[2 * i] *= m_limiterGain;
        out[2 * i + 1] *= m_limiterGain;
        m_peakOut = std::max(m_peakOut, peak * m_limiterGain);
    }
}

}  // namespace engine
