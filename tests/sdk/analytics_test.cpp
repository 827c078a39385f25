/*
 * Checks the session records that the analytics calls append to a file in the persistent folder,
 * and what happens when that file cannot be used or the program dies. Each test points the
 * persistent path at its own temporary folder, makes the static calls, then reads the file back or
 * looks at the captured log. The calls share state across the process, namely the open session and
 * whether a problem has already been reported, so the order of the calls decides the exact number
 * of messages expected.
 */
#include "engine/sdk/analytics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using nlohmann::json;

// A file that does not exist gives an empty list. A line that is not whole JSON makes the parser
// throw, so a half-written record fails the test.
std::vector<json> Records() {
    std::vector<json> out;
    std::ifstream in(sdk::Analytics::RecordsFile());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        Paths::SetPersistentPath(dir.Path());
    }
    // The path is shared by the whole process, so it is put back before the temporary folder goes
    // and later tests do not inherit it.
    void TearDown() override { Paths::SetPersistentPath(Paths::DefaultPersistentPath()); }
    testing_support::TempDir dir{"meowsum-analytics"};
};

TEST_F(AnalyticsTest, SessionsAreKeptAsJsonLinesAndEveryStopIsRecorded) {
    sdk::Analytics::StartSession("0123456789abcdef0123456789abcdef", "store");
    sdk::Analytics::SetExceptionReporting(true);
    EXPECT_TRUE(sdk::Analytics::SessionOpen());
    sdk::Analytics::StopSession();
    sdk::Analytics::StopSession();  // a resume does not reopen; the next pause stops again
    sdk::Analytics::SetExceptionReporting(false);
    EXPECT_FALSE(sdk::Analytics::SessionOpen());

    EXPECT_EQ(sdk::Analytics::RecordsFile(), dir.Path() / "analytics" / "sessions.jsonl");
    const std::vector<json> records = Records();
    // Start, reporting on, two stops and reporting off; the second stop counts although no session
    // is open.
    ASSERT_EQ(records.size(), 5u);
    const std::regex utc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const json& r : records) EXPECT_TRUE(std::regex_match(r["time"].get<std::string>(), utc)) << r;
    EXPECT_EQ(records[0]["event"], "start");
    EXPECT_EQ(records[0]["channel"], "store");
    EXPECT_EQ(records[0]["appKey"], "****cdef");  // never the whole key
    EXPECT_EQ(records[1]["event"], "exceptionReporting");
    EXPECT_EQ(records[1]["enabled"], true);
    EXPECT_EQ(records[2]["event"], "stop");
    EXPECT_EQ(records[2]["sessionOpen"], true);
    EXPECT_GE(records[2]["sessionSeconds"].get<double>(), 0);
    EXPECT_EQ(records[3]["event"], "stop");
    EXPECT_EQ(records[3]["sessionOpen"], false);
    // With no session open there is no length to give, so the field is left out instead of being
    // zero.
    EXPECT_FALSE(records[3].contains("sessionSeconds"));
    EXPECT_EQ(records[4]["enabled"], false);
}

// Told once while it lasts, and again once records are written and then fail again.
TEST_F(AnalyticsTest, AnUnwritableFolderIsAWarningNeverAThrow) {
    // A plain file stands where the folder should be, so nothing can be created beneath it,
    // whatever rights the user running the test has.
    const auto blocker = dir.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    Paths::SetPersistentPath(blocker);
    LogCapture capture;
    EXPECT_NO_THROW(sdk::Analytics::StartSession("key", "store"));
    EXPECT_NO_THROW(sdk::Analytics::StopSession());
    Paths::SetPersistentPath(dir.Path());
    // This write succeeds and ends the first spell of failure, so the failing stop below is
    // reported anew.
    sdk::Analytics::StartSession("key", "store");
    Paths::SetPersistentPath(blocker);
    sdk::Analytics::StopSession();
    const std::vector<std::string> warnings = capture.Texts(LogLevel::Warning);
    // Three calls fail but only two warn: the first start and stop share one, and the last stop
    // gives the other.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("analytics"), std::string::npos);
    EXPECT_NE(warnings[0].find("not-a-folder"), std::string::npos);
    EXPECT_EQ(warnings[1], warnings[0]);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the records' place a FIFO (here with a reader, which a blocking writer would feed), a link
// to a file outside the save folder, or a link of their folder to one outside: the records are
// refused with one error naming them, nothing reaches the FIFO or the outside, and the calls return.
TEST_F(AnalyticsTest, ARecordsFileOtherThanAPlainFileOfTheSaveFolderIsRefusedWithOneError) {
    testing_support::TempDir outside{"meowsum-outside"};
    const auto records = sdk::Analytics::RecordsFile();
    const auto kept = outside.Path() / "sessions.jsonl";
    // Kept as functions, because each obstacle can only be made after the loop has set up a fresh
    // records folder.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(records.c_str(), 0600), 0); }},
        {"a link to a file outside", [&] { std::filesystem::create_symlink(kept, records); }},
        {"a link of the folder to one outside",
         [&] {
             // The folder has just been created and is empty, so a plain remove is enough to make
             // room for the link.
             std::filesystem::remove(records.parent_path());
             std::filesystem::create_directory_symlink(outside.Path(), records.parent_path());
         }},
    };
    for (const auto& [kind, make] : cases) {
        // Removes links themselves and not what they point to, so the outside folder is untouched
        // by the clean-up.
        std::filesystem::remove_all(records.parent_path());
        std::filesystem::create_directories(records.parent_path());
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << "kept\n";
        make();
        // Looks at the entry itself without following a link, so only the first case counts as a
        // FIFO.
        const bool fifo = std::filesystem::symlink_status(records).type() == std::filesystem::file_type::fifo;
        // Non-blocking, since opening a FIFO to read would otherwise wait for a writer. The other
        // cases have no reader and keep -1.
        const int reader = fifo ? ::open(records.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        LogCapture capture;
        sdk::Analytics::StartSession("key", "store");
        sdk::Analytics::StopSession();
        const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
        // Both calls run into the obstacle, yet only the first may report it.
        ASSERT_EQ(errors.size(), 1u) << kind;
        EXPECT_NE(errors[0].find(records.string()), std::string::npos) << kind << ": " << errors[0];
        EXPECT_EQ(ReadText(kept), "kept\n") << kind;
        if (reader >= 0) {
            char byte = 0;
            // An empty FIFO gives 0 when no writer has it open and -1 when one does; 1 would mean
            // that a byte got through.
            EXPECT_LE(::read(reader, &byte, 1), 0) << kind << ": a record reached the reader";
            ::close(reader);
        }
        // Clears what the services remember, so that the next obstacle is reported again and not
        // taken for the one already told.
        Services::ResetAll();
    }
}

TEST_F(AnalyticsTest, WithReportingOnAnUncaughtExceptionIsRecordedBeforeTheEnd) {
    // Forked, so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // An exception that leaves a thread's function ends the process through std::terminate, so
    // join never returns. It happens in the forked child, while the parent lives on to read the
    // record.
    EXPECT_DEATH(
        {
            sdk::Analytics::SetExceptionReporting(true);
            std::thread([] { throw std::runtime_error("boom at level 3"); }).join();
        },
        "");
    const std::vector<json> records = Records();
    // Stops the test here when nothing was written, since back() on an empty vector is undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["event"], "uncaughtException");
    EXPECT_EQ(records.back()["what"], "boom at level 3");
}

}  // namespace
