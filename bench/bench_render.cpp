// Drawing with the software renderer at 540 x 960: one frame of the main screen and of a 9 x 9
// board of cats, warm and as a new level's first. And the windowed program under a display, with
// the renderer it picks itself (run these under `xvfb-run -a`; bench/peers.sh sets the same
// figures beside other programs): cold start to the first drawn frame, CPU on a still screen,
// and the peak memory of a short session.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "engine/core/engine.h"
#include "engine/io/save_store.h"
#include "engine/render/headless_surface.h"
#include "framework/single_instance.h"
#include "game/main.h"
#include "game/one_c.h"
#include "support/game_boot.h"

extern char** environ;

namespace {

void BM_DrawMainScreen(benchmark::State& state) {
    const auto save = bench_support::TempFolder("main");
    auto eng = bench_support::Boot(save, 540, 960);
    engine::HeadlessSurface surface(*eng);
    surface.DrawFrame();
    for (auto _ : state) surface.DrawFrame();
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMillisecond);

void UseBoardOfCats() {
    Config::LevelDef d;
    d.id = 1;
    d.heng = d.shu = 9;
    d.catProbability = 100;
    d.ball1Probability = 1;
    Config::BinaryWriter w;
    d.SavePublicData(w);
    Utils::SingleInstance<Config::LevelDefManager>::instance()->LoadFromBytes(w.Bytes());
}

// A new 9 x 9 board built by the game, every cell made a cat with a need.
void NewBoardOfCats() {
    game::main& m = *game::main::themain;
    m.CreateLevel(2);
    int need = 0;
    for (auto& c : m.hadOnes) {
        c->SetKind(game::CellKind::Cat);
        c->TypeNum = 1 + need++ % 9;
        c->catsName = m.catsName.front();
        c->updateSelf();
    }
}

// The real scene at the window's size with such a board.
std::unique_ptr<engine::Engine> BoardOfCats(const std::filesystem::path& save) {
    auto eng = bench_support::Boot(save, 540, 960);
    UseBoardOfCats();
    NewBoardOfCats();
    return eng;
}

// Frames of 1/60 s that land on whole microseconds without drift.
struct Frames {
    std::int64_t frame = 0;
    std::int64_t Next() {
        const std::int64_t us = (frame + 1) * 1000000 / 60 - frame * 1000000 / 60;
        ++frame;
        return us;
    }
};

void BM_DrawBoardOf81Cats(benchmark::State& state) {
    const auto save = bench_support::TempFolder("draw");
    auto eng = BoardOfCats(save);
    engine::HeadlessSurface surface(*eng);
    std::int64_t frame = 0;
    const auto tick = [&] {
        eng->TickMicros((frame + 1) * 1000000 / 60 - frame * 1000000 / 60);  // the cats move on
        ++frame;
    };
    tick();
    surface.DrawFrame();  // pictures and texts are made once
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        surface.DrawFrame();
    }
    state.counters["cats"] = static_cast<double>(game::main::themain->hadOnes.size());
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_DrawBoardOf81Cats)->Unit(benchmark::kMillisecond);

// A whole frame as the window runs it: the engine's tick, then the drawing.
void BM_FrameOf81CatsSoftware(benchmark::State& state) {
    const auto save = bench_support::TempFolder("frame");
    auto eng = BoardOfCats(save);
    engine::HeadlessSurface surface(*eng);
    Frames frames;
    eng->TickMicros(frames.Next());
    surface.DrawFrame();
    for (auto _ : state) {
        eng->TickMicros(frames.Next());
        surface.DrawFrame();
    }
    state.counters["cats"] = static_cast<double>(game::main::themain->hadOnes.size());
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_FrameOf81CatsSoftware)->Unit(benchmark::kMillisecond);

// The first frame of a new board: its cats' poses not yet pictured, the still layer recomposed.
void BM_FirstFrameOfNewLevel(benchmark::State& state) {
    const auto save = bench_support::TempFolder("level");
    auto eng = BoardOfCats(save);
    engine::HeadlessSurface surface(*eng);
    Frames frames;
    eng->TickMicros(frames.Next());
    surface.DrawFrame();
    for (auto _ : state) {
        state.PauseTiming();
        NewBoardOfCats();
        surface.DropKeptPictures();
        state.ResumeTiming();
        eng->TickMicros(frames.Next());
        surface.DrawFrame();
    }
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_FirstFrameOfNewLevel)->Unit(benchmark::kMillisecond);

// The windowed program, its standard error piped so that its first drawn frame can be seen.
class WindowedProgram {
public:
    explicit WindowedProgram(const std::filesystem::path& save) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string program = std::string(MEOWSUM_BUILD_DIR) + "/meowsum", flag = "--save-dir",
                    dir = save.string();
        char* argv[] = {program.data(), flag.data(), dir.data(), nullptr};
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_err = fds[0];
    }
    ~WindowedProgram() {
        if (m_pid > 0) Stop();
        if (m_err >= 0) ::close(m_err);
    }

    // Until the program says it drew its first frame; false when it ended or took too long.
    bool WaitForFirstFrame() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        char buffer[4096];
        while (m_log.find("first frame drawn") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{m_err, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            const ssize_t n = ::read(m_err, buffer, sizeof buffer);
            if (n <= 0) return false;
            m_log.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Seconds of CPU the program has used so far.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), {});
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
        long utime = 0, stime = 0;
        fields >> utime >> stime;
        return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // Taps the canvas point through the display, when xdotool is there.
    void Tap(int canvasX, int canvasY) const {
        const std::string command = "w=$(xdotool search --sync --onlyvisible --pid " + std::to_string(m_pid) +
                                    " 2>/dev/null | head -1) && xdotool mousemove --window $w " +
                                    std::to_string(canvasX / 2) + " " + std::to_string(canvasY / 2) +
                                    " click 1 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
    }
    // Closes it as a window close would; the exit status, and its peak memory in KiB.
    int Stop(long* peakKiB = nullptr) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        rusage usage{};
        ::wait4(m_pid, &status, 0, &usage);
        m_pid = -1;
        if (peakKiB) *peakKiB = usage.ru_maxrss;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_err = -1;
    std::string m_log;
};

bool WindowPossible(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return false;
    }
    if (!std::filesystem::exists(std::string(MEOWSUM_BUILD_DIR) + "/meowsum")) {
        state.SkipWithError("build meowsum first");
        return false;
    }
    return true;
}

void BM_WindowColdStartToFirstFrame(benchmark::State& state) {
    if (!WindowPossible(state)) return;
    const auto save = bench_support::TempFolder("start");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WindowedProgram program(save);
        if (!program.Started() || !program.WaitForFirstFrame()) {
            state.SkipWithError("the window never drew");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        program.Stop();
    }
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_WindowColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_WindowStillScreenCpu(benchmark::State& state) {
    if (!WindowPossible(state)) return;
    const auto save = bench_support::TempFolder("still");
    for (auto _ : state) {
        WindowedProgram program(save);
        if (!program.Started() || !program.WaitForFirstFrame()) {
            state.SkipWithError("the window never drew");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));  // the ad stand-in settles
        const double before = program.CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent"] = (program.CpuSeconds() - before) / seconds * 100;
        state.SetIterationTime(seconds);
        program.Stop();
    }
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_WindowStillScreenCpu)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_WindowSessionPeakMemory(benchmark::State& state) {
    if (!WindowPossible(state)) return;
    const auto save = bench_support::TempFolder("session");
    for (auto _ : state) {
        WindowedProgram program(save);
        if (!program.Started() || !program.WaitForFirstFrame()) {
            state.SkipWithError("the window never drew");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        program.Tap(540, 1210);  // the start button: a level with its cats
        std::this_thread::sleep_for(std::chrono::seconds(3));
        long peak = 0;
        if (program.Stop(&peak) != 0) state.SkipWithError("the program did not end cleanly");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    }
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_WindowSessionPeakMemory)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
