#pragma once
// The mix itself, free of any device: effects and looping music summed in floating point, each
// effect held to a few overlapping copies that share its level, the music faded and ducked, and
// a limiter on the master that keeps every output sample within the ceiling (-1 dBFS). The
// device's callback and the offline render both pull frames from it. Not thread-safe: its owner
// locks around every call.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: stereo frames, left and right interleaved, at the mixer's rate.
using PcmFrames = std::vector<float>;

// Where a tune's loop lies among its frames; a length of 0 loops them all. A file may hold a
// lead-in and a tail around its loop, where a decoder's and a resampler's edges fall, so the
// loop itself joins end to start as the music was written; at each join the mixer fades the
// tail out as the start comes in, so a lossy codec's noise, different in the two, makes no step.
struct MusicLoop {
    std::size_t from = 0;
    std::size_t length = 0;
};

class Mixer {
public:
    static constexpr float kCeiling = 0.89125094f;  // -1 dBFS
    static constexpr int kMostCopies = 4;           // of one effect at once; the oldest gives way
    // The effects' bus sits below the music's full scale: several effects and the tune at once
    // then rarely reach the limiter, which is a guard, not the mix.
    static constexpr float kEffectsBus = 0.7f;

    explicit Mixer(int rate) : m_rate(rate) {}
    int Rate() const { return m_rate; }

    // Copies of one key share its level: n of them sound at 1/n each, never above one alone.
    void PlayEffect(const std::string& key, std::shared_ptr<const PcmFrames> pcm, float gain);
    void HaltEffects();
    // Loops the tune from the start of its loop, fading it in while the one before fades out.
    void PlayMusic(std::shared_ptr<const PcmFrames> pcm, float gain, float fadeSeconds, MusicLoop loop = {});
    void StopMusic(float fadeSeconds);
    // The playing tune's level, reached over a short ramp (a volume change, a duck).
    void SetMusicGain(float gain);
    void SetPaused(bool paused) { m_paused = paused; }

    // Fills `frames` stereo frames (2 x frames floats), each sample within the ceiling.
    void Render(float* out, std::size_t frames);
    bool Idle() const { return m_voices.empty(); }

    // The loudest sample so far, before and after the limiter (0..).
    float PeakBeforeLimiter() const { return m_peakIn; }
    float PeakAfterLimiter() const { return m_peakOut; }

private:
    struct Voice {
        std::shared_ptr<const PcmFrames> pcm;
        std::string key;  // empty for music
        bool music = false;
        std::size_t frame = 0;
        std::size_t loopFrom = 0, loopEnd = 0;  // music: where it goes on from at the end
        bool looped = false;                    // music: past its first end
        float volume = 1;                       // as asked for
        float share = 1;                        // of its key's level, among the copies sounding
        float gain = 1;                         // the level now, ramping towards volume x share
        float fade = 1;                         // 0..1, for fading in and out
        float fadeStep = 0;                     // per frame; negative fades out
        bool endsFaded = false;                 // removed when the fade reaches 0
    };
    float FramesOf(float seconds) const;

    int m_rate;
    std::vector<Voice> m_voices;
    float m_musicGain = 1;
    float m_limiterGain = 1;
    float m_peakIn = 0, m_peakOut = 0;
    bool m_paused = false;
};

}  // namespace engine
