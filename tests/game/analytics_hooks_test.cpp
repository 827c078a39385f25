/*
 * Checks how pausing, resuming and quitting the engine reach the analytics session. Each test
 * drives the engine, then compares the captured log lines with the events written to the analytics
 * records file. The starting event comes from the fixture's launch, before the log capture begins.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/sdk/analytics.h"
#include "game/test_game.h"

namespace {

using testing_support::TestGame;

// Reads the file afresh on each call, one JSON object per line. A missing file gives an empty
// list, a record without an "event" gives an empty string, and a malformed line throws.
std::vector<std::string> Events() {
    std::vector<std::string> out;
    std::ifstream in(engine::sdk::Analytics::RecordsFile());
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line).value("event", ""));
    return out;
}

class AnalyticsHooksTest : public TestGame {};

TEST_F(AnalyticsHooksTest, PauseResumePauseStopsTwiceAndNeverRestarts) {
    engine::LogCapture log;
    Eng().Pause(true);
    Eng().Pause(false);
    Eng().Pause(true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"进入后台", "进入前台", "进入后台"}));
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    // Still the single start from launch: resuming opens no new session, yet the second pause
    // records another stop.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stop"), 2);
    EXPECT_FALSE(engine::sdk::Analytics::SessionOpen());
}

TEST_F(AnalyticsHooksTest, QuittingStopsTheSessionOnceAndLogs111) {
    engine::LogCapture log;
    Eng().Quit();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"111"});
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "stop"), 1);
}

}  // namespace
