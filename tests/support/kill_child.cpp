/*
 * Forks and re-executes the running test program for one test, then kills it at a random moment. A
 * pipe joins the two sides: its write end is passed on by number in an environment variable,
 * `SignalReady` sends one byte through it, and the parent starts its random delay once that byte
 * arrives.
 */
#include "support/kill_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace testing_support {

namespace {
constexpr const char* kReadyFd = "MEOWSUM_READY_FD";
}

void SignalReady() {
    // Without the variable, when the test is run by hand, this does nothing.
    if (const char* fd = std::getenv(kReadyFd)) {
        const char byte = 1;
        (void)::write(std::atoi(fd), &byte, 1);
    }
}

bool RunAndKill(const std::string& test, const char* env, const std::string& value, std::mt19937& random,
                int maxMs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(pipeFds[0]);
        ::setenv(env, value.c_str(), 1);
        ::setenv(kReadyFd, std::to_string(pipeFds[1]).c_str(), 1);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        const std::string filter = "--gtest_filter=" + test;
        ::execl(self.c_str(), self.c_str(), "--gtest_also_run_disabled_tests", filter.c_str(),
                static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    // The parent has closed its own write end, so a child that dies early ends the wait at once
    // with a hang-up and no byte.
    const bool started = ::poll(&ready, 1, 60000) == 1 && (ready.revents & POLLIN);
    char byte = 0;
    const bool signalled = started && ::read(pipeFds[0], &byte, 1) == 1;
    ::close(pipeFds[0]);
    if (signalled)
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(1, maxMs)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the child ended by itself, `waitpid` still reports that ending, and the result is false.
    return signalled && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
