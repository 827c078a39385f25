// The sound service: what it records for each call, silent or on a real mixer (SDL's dummy
// audio driver), how mute and music switches interact, and its one line of log when silent.

#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/io/resources.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;

// A short mono 16-bit WAV of a few hundred samples.
void WriteWav(const fs::path& file) {
    // Opening an ofstream does not create missing folders.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are stored low byte first, and shifting gives that on any host: put(22050, 4)
    // writes 22 56 00 00 in hex.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t samples = 400;
    out << "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 36 + 800 = 836 for a file of 844
    // bytes.
    put(36 + samples * 2, 4);
    out << "WAVEfmt ";
    // In order: a format chunk of 16 bytes, PCM, one channel, 22050 samples a second, 44100 bytes
    // a second, 2 bytes per frame, 16 bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    out << "data";
    put(samples * 2, 4);
    // A ramp from 0 to 14700 that restarts every 50 samples. Its first sample is zero, which the
    // test of the rendered mix has to allow for.
    for (std::uint32_t i = 0; i < samples; ++i) put((i % 50) * 300, 2);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::Paths::DataPath();
        engine::Paths::SetDataPath(m_dir.Path());
        const fs::path res = engine::Paths::ResourcesPath();
        WriteWav(res / "sfx/a.wav");
        WriteWav(res / "music/m.wav");
        WriteWav(res / "music/n.wav");
        std::ofstream(res / "sfx/bad.wav") << "not a sound";
        // The services are reset after the data path has moved, so each test starts with a sound
        // service that holds no state from an earlier one.
        engine::Services::ResetAll();
    }
    void TearDown() override {
        engine::Services::ResetAll();
        engine::Paths::SetDataPath(m_previous);
    }

    using Heard = std::vector<std::pair<std::string, std::string>>;
    // Taking the events also removes them, so each call returns just what was recorded since the
    // one before.
    static Heard Take() {
        Heard heard;
        for (auto& e : Audio().TakeEvents()) heard.emplace_back(e.kind, e.path);
        return heard;
    }

    // Every call of the service once, with what each should add to the record.
    void PlayScript() {
        // Sets up no output of its own: the caller first chooses silence or a device, and the same
        // record is expected from both.
        auto& a = Audio();
        a.PlayEffect("sfx/a");
        a.PlayEffect("sfx/missing");
        a.PlayEffect("sfx/bad");
        // The second request for a missing sound lets the silent test check that it is warned
        // about once.
        a.PlayEffect("sfx/missing");
        EXPECT_EQ(Take(), (Heard{{"effect", "sfx/a"}})) << "no record of a sound that cannot play";
        a.PlayMusic("music/m", 0.5f);
        a.PlayMusic("music/m", 0.5f);
        a.PlayMusic("music/n", 0.5f);
        EXPECT_EQ(Take(), (Heard{{"music", "music/m"}, {"music", "music/n"}}))
            << "the same tune again goes on";
        // "music/n" is playing here, so muting music records one stop. The tune asked for while
        // muted is not recorded but is remembered as the current one, and unmuting below starts
        // it.
        a.SetEffectsMuted(true);
        a.PlayEffect("sfx/a");
        a.SetMusicMuted(true);
        a.PlayMusic("music/m", 0.5f);
        EXPECT_EQ(Take(), (Heard{{"music-stop", ""}})) << "muted: nothing plays";
        EXPECT_EQ(a.CurrentMusic(), "music/m");
        a.SetMusicMuted(false);
        a.SetEffectsMuted(false);
        a.PlayEffect("sfx/a");
        a.Pause(true);
        a.Pause(false);
        // Stopping forgets the tune, unlike muting, so the mute and unmute that follow add nothing
        // to the record.
        a.StopMusic(0.2f);
        a.SetMusicMuted(true);
        a.SetMusicMuted(false);
        EXPECT_EQ(Take(), (Heard{{"music", "music/m"},
                                 {"effect", "sfx/a"},
                                 {"pause", ""},
                                 {"resume", ""},
                                 {"music-stop", ""}}))
            << "unmuting starts the remembered tune; after a stop there is none";
    }

private:
    testing_support::TempDir m_dir{"audio"};
    fs::path m_previous;
};

TEST_F(AudioTest, SilentServiceRecordsWhatWouldBeHeard) {
    engine::LogCapture log;
    Audio().RunSilent("headless");
    PlayScript();
    EXPECT_FALSE(Audio().Audible());
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"sound \"sfx/missing\" cannot be played: no such sound",
                                        "sound \"sfx/bad\" cannot be played: not an Ogg or WAV file"}))
        << "one warning for each, however often it is asked for";
}

TEST_F(AudioTest, RunsSilentWithOneInfoLineAndNeverOpensLater) {
    engine::LogCapture log;
    Audio().RunSilent("headless");
    // Neither this second call nor OpenDevice may change the mode or add an info line; the first
    // reason given stands.
    Audio().RunSilent("again");
    Audio().OpenDevice();
    EXPECT_FALSE(Audio().Audible());
    const auto infos = log.Texts(engine::LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "sound: headless; running silent");
}

TEST_F(AudioTest, AMixerOnADeviceKeepsTheSameRecord) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards
    // "previous" only tells whether the variable was set, so that an unset one is unset again.
    const std::string keep = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    Audio().OpenDevice();
    ASSERT_TRUE(Audio().Audible()) << "SDL's dummy driver opens";
    PlayScript();
    // Only the start of the warning is compared, since the reason is worded differently from the
    // silent service's.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "sound \"sfx/bad\" cannot be played"))
        << "the mixer reads the file and refuses it";
    engine::Services::ResetAll();
    previous ? setenv("SDL_AUDIODRIVER", keep.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

// A file that cannot be opened gives an empty string, which the size checks of the callers then
// reject.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page opens its device after the first frame, when the scene has long asked for its tune.
TEST_F(AudioTest, WhatWasAskedBeforeTheDeviceOpenedIsHeardOnceItOpens) {
    for (const bool pausedFirst : {false, true}) {
        SCOPED_TRACE(pausedFirst ? "paused before it opened" : "playing");
        // Clears the tune, pause and record of the previous round, since both rounds share one
        // fixture.
        Audio().Reset();
        const fs::path file = engine::Paths::DataPath() / "late.wav";
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        const std::string keep = previous ? previous : "";
        auto eng = testing_support::MakeEngine();
        Audio().PlayMusic("music/m", 0);
        if (pausedFirst) Audio().Pause(true);
        // Plays the part of the device that opens late: the tune, and in the second round the
        // pause, were asked for before it.
        Audio().RenderToFile(file);
        ASSERT_TRUE(Audio().Audible());
        eng->TickMicros(100'000);
        // The file has to be finished before it is read back.
        Audio().FinishSoundFile();
        previous ? setenv("SDL_AUDIODRIVER", keep.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");

        const std::string bytes = ReadAll(file);
        ASSERT_GT(bytes.size(), 44u);
        // Samples begin after the 44 header bytes, and a single non-zero byte there means sound.
        // The size check above keeps a file without samples from passing as silence.
        const bool heard = bytes.find_first_not_of('\0', 44) != std::string::npos;
        EXPECT_EQ(heard, !pausedFirst);
        const Heard once =
            pausedFirst ? Heard{{"music", "music/m"}, {"pause", ""}} : Heard{{"music", "music/m"}};
        EXPECT_EQ(Take(), once) << "the tune is recorded once, when it was asked for";
    }
}

// The page's late files: a tune and an effect asked for before they arrive are no misses for
// good; the tune starts once they are in, the effect plays at its next call, and a picture
// handed out without its file finds it.
TEST_F(AudioTest, WhatIsAskedForBeforeTheLateFilesArriveIsUsedOnceTheyAre) {
    engine::LogCapture log;
    Audio().RunSilent("headless");
    // Must come before the requests: from here on a missing file is awaited instead of being
    // reported.
    engine::Resources::AwaitLateFiles();
    Audio().PlayMusic("music/late", 0.5f);
    Audio().PlayEffect("sfx/late");
    const engine::Sprite picture = engine::Resources::LoadSprite("pic/late");
    ASSERT_TRUE(picture) << "a handle, awaiting its file";
    EXPECT_TRUE(picture->file.empty());
    EXPECT_EQ(Take(), Heard{});
    const fs::path res = engine::Paths::ResourcesPath();
    WriteWav(res / "music/late.wav");
    WriteWav(res / "sfx/late.wav");
    fs::create_directories(res / "pic");
    std::ofstream(res / "pic/late.png") << "its bytes";
    const std::uint64_t arrivals = engine::Resources::Arrivals();
    // Resources learns of the files first, then the sound service, which starts the awaited tune.
    engine::Resources::LateFilesArrived();
    Audio().LateFilesArrived();
    EXPECT_EQ(engine::Resources::Arrivals(), arrivals + 1);
    // The handle given out earlier is filled in place, so its holders need not load the picture
    // again.
    EXPECT_EQ(picture->file, res / "pic/late.png");
    EXPECT_EQ(engine::Resources::LoadSprite("pic/late"), picture);
    // The early request for the effect was dropped, not queued, so the record holds one effect,
    // from this call.
    Audio().PlayEffect("sfx/late");
    EXPECT_EQ(Take(), (Heard{{"music", "music/late"}, {"effect", "sfx/late"}}));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << "nothing was missing";
    EXPECT_FALSE(engine::Resources::LoadSprite("pic/never")) << "once they are in, a miss is a miss";
}

// The file is the mix in game time: an effect asked for at 0.5 s starts at frame 22050.
TEST_F(AudioTest, ARenderedFileHoldsTheMixInGameTime) {
    const fs::path file = engine::Paths::DataPath() / "mix.wav";
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = previous ? previous : "";
    engine::LogCapture log;
    auto eng = testing_support::MakeEngine();
    Audio().RenderToFile(file);
    ASSERT_TRUE(Audio().Audible());
    // Half a second of silence comes first: 0.5 × 44100 = 22050 frames.
    eng->TickMicros(500'000);
    Audio().PlayEffect("sfx/a");
    eng->TickMicros(500'000);
    Audio().FinishSoundFile();
    previous ? setenv("SDL_AUDIODRIVER", keep.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");

    const std::string bytes = ReadAll(file);
    ASSERT_EQ(bytes.size(), 44u + 44100u * 2 * 2) << "one second of 16-bit stereo";
    // Reads the first channel of a four-byte stereo frame; frame 22050 starts at byte 88244. The
    // casts to unsigned keep a negative char from spreading its sign into the high byte.
    auto sample = [&](std::size_t frame) {
        const std::size_t at = 44 + frame * 4;
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                         (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    };
    // The bound stops the search at the end of the file. A silent mix would leave 44100 here and
    // fail the upper limit below.
    std::size_t first = 0;
    while (first < 44100 && sample(first) == 0) ++first;
    // The test sound starts at zero and rises: its first audible frame is its second.
    EXPECT_GE(first, 22050u);
    // The effect has half the mix's rate, so its second sample, the first that is not zero, falls
    // two frames after its start.
    EXPECT_LE(first, 22052u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "holds 1.000000 s; peak"));
}

}  // namespace
