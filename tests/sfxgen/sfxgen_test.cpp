// The sound generator as the build runs it: every sound the game plays comes out as Ogg Vorbis,
// the same bytes on every run; rendered to WAV they have the intended loudness and length (as
// sox measures them), the Ogg files decode to exactly as many samples, and the tune joins its
// end to its start without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "game/sounds.h"
#include "support/run_tool.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunTool;

// Binary mode keeps the bytes as they are on disk, which the comparison between runs and the
// sample decoding both rely on.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lists paths relative to `root` with forward slashes, so they compare directly with the game's
// sound paths plus an extension. The directory iterator promises no order, hence the sort.
std::vector<std::string> ListFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Eleven named sounds and four drop sounds make fifteen paths, without an extension. The list is
// kept by hand: a sound added to the game has to be added here too, or the exact comparison of the
// folder's contents fails once the tool writes it.
std::vector<std::string> GamePaths() {
    using namespace game::Sounds;
    std::vector<std::string> paths = {kTap,   kPick,     kCatSatisfied, kCatOverfilled, kWin,  kLose,
                                      kCoins, kPurchase, kRefusal,      kReveal,        kMusic};
    for (int kind : {1, 2, 3, 20}) paths.push_back(Drop(kind));
    return paths;
}

// Everything the command wrote to standard output and error.
std::string Shell(const std::string& command) {
    // sox prints its `stat` figures to standard error, so that stream is joined to the one `popen`
    // reads. The deleter closes the pipe on return, and a pipe that failed to open gives an empty
    // string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

// sox's "stat" figures of a sound file, by name ("Length (seconds)", "Maximum amplitude", ...).
std::map<std::string, double> SoxStat(const fs::path& file) {
    std::map<std::string, double> figures;
    std::istringstream lines(Shell("sox '" + file.string() + "' -n stat"));
    // A row is a name, a colon, blanks and a plain decimal number; lines of another shape, such as
    // messages, are skipped. Blanks inside a name are kept, which is why the lookups below spell
    // out the wide gap in "RMS     amplitude".
    const std::regex row(R"(^(.+?):\s+(-?[0-9.]+)\s*$)");
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, row)) figures[m[1]] = std::stod(m[2]);
    return figures;
}

// 16-bit mono samples: of our own WAV files (their header is 44 bytes), or raw.
std::vector<std::int16_t> Pcm(const std::string& bytes, std::size_t header) {
    // Two bytes make one sample, low byte first: 0x34 0x12 becomes 0x1234, and 0xFF 0xFF becomes
    // -1. The unsigned casts stop a low byte above 0x7F from spreading its sign over the high one.
    std::vector<std::int16_t> samples((bytes.size() - header) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[header + 2 * i]) |
                                               (static_cast<unsigned char>(bytes[header + 2 * i + 1]) << 8));
    return samples;
}

// The jump from the loop's last sample back to its first, against the 99th percentile of every
// step between neighbours inside the loop.
std::pair<int, int> WrapJumpAndTypicalStep(const std::vector<std::int16_t>& s, std::size_t from,
                                           std::size_t length) {
    std::vector<int> steps;
    for (std::size_t i = from + 1; i < from + length; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    return {std::abs(s[from] - s[from + length - 1]), steps[steps.size() * 99 / 100]};
}

// A number tag of an Ogg file's comments, as soxi lists them ("LOOPSTART=4410"); -1 when absent.
long Tag(const fs::path& file, const std::string& name) {
    std::istringstream lines(Shell("soxi -a '" + file.string() + "'"));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(name + "=")) return std::stol(line.substr(name.size() + 1));
    return -1;
}

class SfxgenRun : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own temporary folder, removed when the test
    // ends; the names given here cannot collide between tests.
    fs::path Dir(const char* name) const { return m_dir.Path() / name; }

private:
    testing_support::TempDir m_dir{"sfxgen"};
};

TEST_F(SfxgenRun, WritesEverySoundTheGamePlaysWithTheSameBytesEachRun) {
    // Two runs into separate folders, so that their files can be compared byte by byte afterwards.
    for (const char* out : {"a", "b"}) {
        const auto run = RunTool("sfxgen", {"--out", Dir(out).string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    std::vector<std::string> expected;
    for (const std::string& path : GamePaths()) expected.push_back(path + ".ogg");
    std::sort(expected.begin(), expected.end());
    // Comparing the whole listing catches a surplus file as well as a missing one.
    ASSERT_EQ(ListFiles(Dir("a")), expected);
    for (const std::string& file : expected) {
        const std::string bytes = ReadBytes(Dir("a") / file);
        // Every Ogg page begins with these four characters.
        EXPECT_EQ(bytes.substr(0, 4), "OggS") << file;
        // A plain boolean check keeps the binary contents out of the failure message.
        EXPECT_TRUE(bytes == ReadBytes(Dir("b") / file)) << file << " differs between two runs";
    }
}

// One row of the table below: a sound path without extension and the inclusive bounds of its
// length.
struct Listening {
    std::string path;
    double shortest, longest;  // seconds
};

TEST_F(SfxgenRun, SoundsHaveTheirLoudnessAndLengthAndTheOggMatchesTheWav) {
    const std::vector<Listening> table = {
        {game::Sounds::kTap, 0.03, 0.2},         {game::Sounds::kPick, 0.1, 0.4},
        {game::Sounds::Drop(2), 0.2, 0.6},       {game::Sounds::Drop(20), 0.2, 0.8},
        {game::Sounds::kWin, 1.0, 2.5},          {game::Sounds::kLose, 1.0, 2.5},
        {game::Sounds::kCatSatisfied, 0.3, 1.2}, {game::Sounds::kMusic, 30, 60},
    };
    std::vector<std::string> args = {"--out", Dir("wav").string(), "--format", "wav"};
    for (const Listening& l : table) args.push_back(l.path);
    auto run = RunTool("sfxgen", args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Reuses the argument list for the second format: index 1 holds the output folder and index 3
    // the format, so the order in which `args` was built matters.
    args[1] = Dir("ogg").string();
    args[3] = "ogg";
    run = RunTool("sfxgen", args);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    for (const Listening& l : table) {
        auto wav = SoxStat(Dir("wav") / (l.path + ".wav"));
        auto ogg = SoxStat(Dir("ogg") / (l.path + ".ogg"));
        // The lookups below use `operator[]`, which yields 0 for a missing name; without this
        // check two unreadable files would agree on 0 samples.
        ASSERT_TRUE(wav.contains("Samples read") && ogg.contains("Samples read")) << l.path;
        // The minimum is normally negative, so it is negated to find the larger excursion on
        // either side of zero.
        const double peak = std::max(wav["Maximum amplitude"], -wav["Minimum amplitude"]);
        EXPECT_GE(wav["Length (seconds)"], l.shortest) << l.path;
        EXPECT_LE(wav["Length (seconds)"], l.longest) << l.path;
        EXPECT_NEAR(peak, l.path == game::Sounds::kMusic ? 0.6 : 0.7, 0.01) << l.path << ": normalised";
        EXPECT_GT(wav["RMS     amplitude"], 0.05) << l.path << ": audible, not a click";
        // Vorbis is coded in blocks, so a stream whose end was not trimmed would decode to more
        // samples than went in.
        EXPECT_EQ(ogg["Samples read"], wav["Samples read"])
            << l.path << ": the Ogg ends where the sound does";
        // The coding is lossy, so loudness is compared with a margin of 10 percent: a WAV at 0.20
        // allows 0.18 to 0.22.
        EXPECT_NEAR(ogg["RMS     amplitude"], wav["RMS     amplitude"], 0.1 * wav["RMS     amplitude"])
            << l.path;
    }
}

// The Ogg marks the tune's loop, which lies between its own end and its own start, so the
// decoder's edges fall outside it, and the loop joins its end to its start without a click.
TEST_F(SfxgenRun, TheTuneLoopsWithoutAClick) {
    const std::string music = game::Sounds::kMusic;
    ASSERT_EQ(RunTool("sfxgen", {"--out", Dir("wav").string(), "--format", "wav", music}).exitCode, 0);
    ASSERT_EQ(RunTool("sfxgen", {"--out", Dir("ogg").string(), music}).exitCode, 0);
    const fs::path ogg = Dir("ogg") / (music + ".ogg");
    const long from = Tag(ogg, "LOOPSTART"), length = Tag(ogg, "LOOPLENGTH");
    ASSERT_GT(from, 0) << "the loop has a lead-in";
    ASSERT_GT(length, from);
    const auto start = static_cast<std::size_t>(from), n = static_cast<std::size_t>(length);

    const std::vector<std::int16_t> wav = Pcm(ReadBytes(Dir("wav") / (music + ".wav")), 44);
    ASSERT_EQ(wav.size(), n + 2 * start) << "a tail as long as the lead-in";
    for (std::size_t i = 0; i < start; ++i) {
        ASSERT_EQ(wav[i], wav[n + i]) << "the lead-in is the loop's end, at " << i;
        ASSERT_EQ(wav[start + n + i], wav[start + i]) << "the tail is the loop's start, at " << i;
    }
    const auto [wavJump, wavStep] = WrapJumpAndTypicalStep(wav, start, n);
    EXPECT_LE(wavJump, wavStep);

    const fs::path raw = Dir("decoded.raw");
    Shell("sox '" + ogg.string() + "' -t raw -e signed -b 16 '" + raw.string() + "'");
    const auto [oggJump, oggStep] = WrapJumpAndTypicalStep(Pcm(ReadBytes(raw), 0), start, n);
    EXPECT_LE(oggJump, oggStep);
}

// The three cases are an unknown sound, an unknown format and a missing output folder. Each must
// exit with 2 and a message.
TEST_F(SfxgenRun, RefusesAnUnknownSoundOrFormatAndWritesNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--out", Dir("x").string(), "sfx/nothing"},
          {"--out", Dir("x").string(), "--format", "mp3"},
          {"--format", "wav"}}) {
        const auto run = RunTool("sfxgen", args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // Even the folder itself must not appear, so the arguments have to be checked before anything
    // is created.
    EXPECT_FALSE(fs::exists(Dir("x")));
}

}  // namespace
