// The mix: the master's limiter, copies of one effect sharing its level, the music's duck and its
// loop between a lead-in and a tail.

#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Mixer;
using engine::PcmFrames;

constexpr int kRate = 1000;  // a small rate keeps the buffers small; the mixer takes any

// Interleaved stereo that changes sign every 5 frames. Its size is the same in every frame, so a
// peak shows the gain directly.
std::shared_ptr<const PcmFrames> Square(float level, std::size_t frames) {
    auto pcm = std::make_shared<PcmFrames>(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) (*pcm)[2 * i] = (*pcm)[2 * i + 1] = (i / 5) % 2 ? level : -level;
    return pcm;
}

// Each call goes on where the last one stopped, so rendering also serves to let time pass.
std::vector<float> Render(Mixer& m, std::size_t frames) {
    std::vector<float> out(2 * frames);
    m.Render(out.data(), frames);
    return out;
}

// The start counts samples, not frames: 100 skips 50 stereo frames.
float Peak(const std::vector<float>& v, std::size_t from = 0) {
    float peak = 0;
    for (std::size_t i = from; i < v.size(); ++i) peak = std::max(peak, std::abs(v[i]));
    return peak;
}

TEST(MixerTest, NoSampleEverPassesTheCeiling) {
    Mixer m(kRate);
    // Eight different names, because copies under one name would share a single level and never
    // add up this far.
    for (int i = 0; i < 8; ++i) m.PlayEffect("e" + std::to_string(i), Square(1, 2000), 1);
    m.PlayMusic(Square(1, 300), 1, 0);
    const std::vector<float> out = Render(m, 1500);
    EXPECT_LE(Peak(out), Mixer::kCeiling);
    EXPECT_GT(m.PeakBeforeLimiter(), 4) << "the sum itself went far past full scale";
    EXPECT_LE(m.PeakAfterLimiter(), Mixer::kCeiling);
    EXPECT_NEAR(20 * std::log10(m.PeakAfterLimiter()), -1, 0.01);
}

TEST(MixerTest, CopiesOfOneEffectShareItsLevelAndTheOldestGiveWay) {
    Mixer m(kRate);
    const float alone = 0.5f * Mixer::kEffectsBus;
    m.PlayEffect("chime", Square(0.5f, 2000), 1);
    EXPECT_NEAR(Peak(Render(m, 100)), alone, 1e-4);
    for (int i = 0; i < 5; ++i) {
        m.PlayEffect("chime", Square(0.5f, 2000), 1);
        // All the starts fall on multiples of 10 frames, the period of the square, so the copies
        // swing together and their peaks add exactly.
        Render(m, 10);
    }
    // Once the older copies have ramped down, five at once are no louder than one alone.
    EXPECT_NEAR(Peak(Render(m, 200), 100), alone, 1e-3);
    EXPECT_LT(m.PeakBeforeLimiter(), Mixer::kCeiling) << "the limiter never had work to do";
    m.PlayEffect("other", Square(0.5f, 2000), 1);
    // The new effect starts at frame 350, in step with the others, so the peak is the plain sum of
    // two shares.
    EXPECT_NEAR(Peak(Render(m, 200), 100), 2 * alone, 1e-3) << "another effect keeps its own level";
}

TEST(MixerTest, TheMusicDucksAndComesBack) {
    Mixer m(kRate);
    m.PlayMusic(Square(0.5f, 100), 1, 0);
    EXPECT_NEAR(Peak(Render(m, 100), 20), 0.5f, 1e-4);
    m.SetMusicGain(0.15f);
    // 0.5 * 0.15 = 0.075, measured after 50 frames to let the gain settle. The tune is only 100
    // frames long and is still heard, so music loops.
    EXPECT_NEAR(Peak(Render(m, 100), 100), 0.075f, 1e-4);
    m.SetMusicGain(1);
    EXPECT_NEAR(Peak(Render(m, 100), 100), 0.5f, 1e-4);
    m.StopMusic(0.05f);
    // The fade takes 0.05 s, 50 frames at this rate; 100 frames carry the mixer past its end.
    Render(m, 100);
    EXPECT_TRUE(m.Idle());
}

// A tune whose file holds its loop of `length` frames (three waves) between a lead-in and a tail:
// the tail goes on from the loop's end as the music does, and the loop's start carries the
// codec's noise of its own (an offset of 0.1 fading over its first 50 frames).
float Wave(std::size_t i) {
    return 0.3f * std::sin(2 * 3.14159265f * static_cast<float>(i % 100) / 100);
}
std::shared_ptr<const PcmFrames> RolledTune(std::size_t roll, std::size_t length) {
    auto pcm = std::make_shared<PcmFrames>();
    auto put = [&](float v) { pcm->insert(pcm->end(), {v, v}); };
    for (std::size_t i = 0; i < roll; ++i) put(0.9f);
    for (std::size_t i = 0; i < length; ++i)
        put(Wave(i) + 0.1f * std::max(0.0f, 1 - static_cast<float>(i) / 50));
    for (std::size_t i = 0; i < roll; ++i) put(Wave(length + i));
    return pcm;
}

TEST(MixerTest, TheMusicLoopsBetweenItsMarksAndJoinsWithoutAStep) {
    constexpr std::size_t kRoll = 50, kLength = 300;
    Mixer m(kRate);
    m.PlayMusic(RolledTune(kRoll, kLength), 1, 0, {kRoll, kLength});
    const std::vector<float> out = Render(m, 3 * kLength);
    EXPECT_NEAR(out[0], 0.1f, 1e-6) << "it starts where its loop does, not in the lead-in";
    float largestStep = 0;
    for (std::size_t i = 1; i < 3 * kLength; ++i) {
        EXPECT_LT(out[2 * i], 0.5f) << "the lead-in never sounds, at " << i;
        if (i % kLength != 0) largestStep = std::max(largestStep, std::abs(out[2 * i] - out[2 * i - 2]));
    }
    for (std::size_t seam : {kLength, 2 * kLength}) {
        EXPECT_NEAR(out[2 * seam], Wave(kLength), 1e-6) << "the end goes on into its tail";
        EXPECT_LE(std::abs(out[2 * seam] - out[2 * seam - 2]), largestStep) << "no step at the join " << seam;
        EXPECT_NEAR(out[2 * (seam + 20)], Wave(20) + 0.06f, 1e-5) << "then the start alone";
    }
}

}  // namespace
