#pragma once
// Runs one disabled test of this same program as a child process and kills it with SIGKILL at a
// random moment after it has said it is ready, so slow builds (sanitizers, small machines) still
// get the child past its start-up before each kill.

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

}  // namespace testing_support
