#pragma once
// Runs one disabled test of this same program as a child process and kills it with SIGKILL at a
// random moment after it has said it is ready, so slow builds (sanitizers, small machines) still
// get the child past its start-up before each kill.

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace testing_support {

// In the child: tells the parent that the work loop is about to begin.
void SignalReady();

// Starts `test` (a full gtest name) with `env` set to `value`, waits for its ready signal (up to
// 60 s), lets it run a random 1..`maxMs` milliseconds more, then kills it. False when the child
// ended by itself or never became ready.
bool RunAndKill(const std::string& test, const char* env, const std::string& value, std::mt19937& random,
                int maxMs);

// The longest wait before a kill, doubled (up to `limitMs`) after each kill that came before the
// child's next save: a slow build (sanitizers, a loaded or small machine) still kills between
// saves most of the time, a fast one at every moment of the work.
class KillWindow {
public:
    explicit KillWindow(int startMs, int limitMs = 2000) : m_maxMs(startMs), m_limitMs(limitMs) {}
    int MaxMs() const { return m_maxMs; }
    void After(bool progressed) {
        if (!progressed) m_maxMs = std::min(2 * m_maxMs, m_limitMs);
    }

private:
    int m_maxMs;
    int m_limitMs;
};

}  // namespace testing_support
