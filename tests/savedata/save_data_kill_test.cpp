/*
 * Kills a process in the middle of saving, two hundred times, and checks after each kill that the
 * save file still holds one complete save. One test binary plays both roles: the parent runs the
 * disabled child test with the save folder in an environment variable, kills it, then loads the
 * file through its own helper. The counter stored in the box ties the rounds together, as each
 * child continues from the number the last one left.
 */
#include <gtest/gtest.h>

#include <random>

#include "savedata/save_data_fixture.h"
#include "support/kill_child.h"

namespace {

using savedata_test::RecordBox;
constexpr const char* kChildEnv = "MEOWSUM_SAVEDATA_CHILD";

// The child saves one box again and again, each time with all its strings equal to a counter.
// It makes no folder of its own: it is killed, and would leave one behind.
TEST(SaveDataChild, DISABLED_SavesForever) {
    const char* folder = std::getenv(kChildEnv);
    if (!folder) GTEST_SKIP() << "runs only as the child of the kill test";
    engine::Paths::SetPersistentPath(folder);
    auto eng = testing_support::MakeEngine();
    Utils::SaveDataHelper helper;
    auto box = std::make_shared<RecordBox>();
    helper.Regist(box);
    // Callbacks are delivered by frames, so waiting has to tick the engine and not merely sleep.
    auto wait = [&](bool& done) {
        while (!done) {
            eng->Tick(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    long first = 1;
    if (std::filesystem::exists(std::filesystem::path(folder) / "Save" / "progress")) {
        bool loaded = false;
        helper.Load("progress", [&] { loaded = true; });
        wait(loaded);
        // A file holding 41 makes the first new save 42, so the counter never starts over and the
        // parent can demand n >= last.
        first = std::stol(box->Get().at(0).value_or("0")) + 1;
    }
    testing_support::SignalReady();
    for (long i = first;; ++i) {
        const std::string n = std::to_string(i);
        box->Set({n, n, n, n});
        bool saved = false;
        helper.Save("progress", [&] { saved = true; });
        wait(saved);
    }
}

class SaveDataKillTest : public savedata_test::SaveDataTest {};

TEST_F(SaveDataKillTest, EveryKillLeavesAFileOfOneWholeSave) {
    if (std::getenv(kChildEnv)) GTEST_SKIP();
    const std::filesystem::path folder = Persistent() / "child";
    std::mt19937 random(99);
    auto box = std::make_shared<RecordBox>();
    helper->Regist(box);
    long last = 0;
    int progressed = 0;
    testing_support::KillWindow window(60);
    for (int kill = 0; kill < 200; ++kill) {
        ASSERT_TRUE(testing_support::RunAndKill("SaveDataChild.DISABLED_SavesForever", kChildEnv,
                                                folder.string(), random, window.MaxMs()))
            << "the child did not start, or ended by itself, at kill " << kill;
        engine::Paths::SetPersistentPath(folder);
        if (!std::filesystem::exists(folder / "Save" / "progress")) {
            // Counters begin at 1, so last is 0 only until a save has been seen; from then on the
            // file must exist.
            ASSERT_EQ(last, 0) << "the save file vanished after kill " << kill;
            window.After(false);
            continue;
        }
        // The callback also comes for a load that failed, so only the box's own count proves that
        // the file was read.
        const int loadsBefore = box->Loads();
        ASSERT_TRUE(LoadAndWait("progress"));
        ASSERT_EQ(box->Loads(), loadsBefore + 1) << "the file did not load after kill " << kill;
        const auto strings = box->Get();
        ASSERT_EQ(strings.size(), 4u);
        for (auto& s : strings) EXPECT_EQ(s, strings[0]) << "a torn save after kill " << kill;
        const long n = std::stol(*strings[0]);
        // Equal is fine: that child was killed before its first new save took effect.
        EXPECT_GE(n, last);
        if (n > last) ++progressed;
        window.After(n > last);
        last = n;
    }
    // Without this, children killed too early would pass every check above on one unchanged file.
    EXPECT_GT(progressed, 100);
}

}  // namespace
