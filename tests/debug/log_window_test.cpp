/*
 * Drives the log window as a developer would: keys, shakes and taps go through the engine, and the
 * tests then read the rows' text and colour. Logged lines, those of worker threads too, wait until
 * a frame on the main thread moves them into the window's entries, and the rows are filled from
 * those entries while the window is shown. So a test logs, runs a frame, and only then looks. The
 * fixture attaches one window with the developer keys on; the last test builds its own engine,
 * because there the attaching itself must fail.
 */
#include "debug/log_window.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "debug/attach_log_window.h"
#include "debug/debug_error.h"
#include "debug_fixture.h"
#include "engine/io/resources.h"
#include "engine/io/scene_loader.h"

namespace debug_test {
namespace {

using engine::LogLevel;

constexpr const char* kRows = "/LogWindow/Panel/Rows";

class LogWindowTest : public DebugTest {
protected:
    LogWindowTest() {
        object = Debug::AttachLogWindow(*eng, Debug::DeveloperKeys::On);
        window = object->GetComponent<Debug::LogWindow>();
        eng->TickMicros(0);
    }
    std::string Row(std::size_t i) {
        return TextAt(std::string(kRows) + "/#" + std::to_string(i) + "/Message").text;
    }
    // Empty unless the row stands for more than one folded line.
    std::string Count(std::size_t i) {
        return TextAt(std::string(kRows) + "/#" + std::to_string(i) + "/Count").text;
    }
    engine::Color RowColor(std::size_t i) {
        return TextAt(std::string(kRows) + "/#" + std::to_string(i) + "/Message").color;
    }
    std::size_t RowCount() { return eng->Find(kRows)->ChildCount(); }
    // The frame takes in lines logged before the key as well as showing the effect of the key.
    void Press(const char* key) {
        eng->PressKey(key);
        Frames(1);
    }

    engine::Object* object = nullptr;
    Debug::LogWindow* window = nullptr;
};

TEST_F(LogWindowTest, HiddenAtStartAndToggledByBackquoteF1AndShake) {
    EXPECT_FALSE(window->Visible());
    EXPECT_TRUE(object->survivesSceneChange);
    Press("`");
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(eng->Find("/LogWindow/Panel")->ActiveInHierarchy());
    Press("F1");
    EXPECT_FALSE(window->Visible());
    eng->Shake();
    Frames(1);
    EXPECT_TRUE(window->Visible());
    Frames(1);  // a shake counts once
    EXPECT_TRUE(window->Visible());
    Press("a");
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Tap("/LogWindow/Panel/Header/Buttons/Hide"), eng->Find("/LogWindow/Panel/Header/Buttons/Hide"));
    EXPECT_FALSE(window->Visible());
}

TEST_F(LogWindowTest, LinesOfEachLevelShowInTheirColour) {
    Press("`");
    engine::Log::Info("plain news");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    Frames(1);
    EXPECT_EQ(Row(0), "plain news");
    EXPECT_EQ(Row(1), "careful");
    EXPECT_EQ(Row(2), "broken");
    EXPECT_EQ(Row(3), "");
    EXPECT_EQ(RowColor(0), window->infoColor);
    EXPECT_EQ(RowColor(1), window->warningColor);
    EXPECT_EQ(RowColor(2), window->errorColor);
    EXPECT_NE(window->errorColor, window->infoColor);
    EXPECT_NE(window->warningColor, window->infoColor);
}

TEST_F(LogWindowTest, LinesFromOtherThreadsArriveOnTheMainThread) {
    constexpr int kThreads = 4, kEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                engine::Log::Warning("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    // Joined before the check below, so a count of 0 means the lines are waiting and not that they
    // are still to be logged.
    for (auto& th : threads) th.join();
    EXPECT_EQ(window->Entries().Size(), 0u);  // nothing is applied before the main thread's frame
    Frames(1);
    // These 400 lines stay under the capacity of 1000, so a missing line cannot be put down to
    // dropping.
    EXPECT_EQ(window->Entries().Size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(LogWindowTest, ClearEmptiesAndCollapseFoldsRepeats) {
    Press("`");
    for (int i = 0; i < 3; ++i) {
        engine::Log::Error("same failure");
        engine::Log::Info("tick");
    }
    engine::Log::Info("once");
    Frames(1);
    // Three pairs and one more line fill rows 0 to 6; folded, they become three rows with counts
    // 3, 3 and none.
    EXPECT_EQ(Row(5), "tick");
    EXPECT_EQ(Row(6), "once");

    Tap("/LogWindow/Panel/Header/Buttons/Collapse");
    EXPECT_TRUE(window->Collapsed());
    EXPECT_EQ(window->collapseButton->color, window->buttonOnColor);
    EXPECT_EQ(Row(0), "same failure");
    EXPECT_EQ(Count(0), "3");
    EXPECT_EQ(RowColor(0), window->errorColor);
    EXPECT_EQ(Row(1), "tick");
    EXPECT_EQ(Count(1), "3");
    EXPECT_EQ(Row(2), "once");
    EXPECT_EQ(Count(2), "");
    EXPECT_EQ(Row(3), "");

    Tap("/LogWindow/Panel/Header/Buttons/Collapse");
    EXPECT_FALSE(window->Collapsed());
    EXPECT_EQ(Row(1), "tick");
    EXPECT_EQ(Count(0), "");

    Tap("/LogWindow/Panel/Header/Buttons/Clear");
    EXPECT_EQ(window->Entries().Size(), 0u);
    for (std::size_t i = 0; i < RowCount(); ++i) EXPECT_EQ(Row(i), "") << i;
    EXPECT_EQ(TextAt("/LogWindow/Panel/Header/Title").text, "Log 0");
}

TEST_F(LogWindowTest, KeepsTheNewestThousandAndPagesBackThroughThem) {
    Press("`");
    for (int i = 0; i < 1205; ++i) engine::Log::Info("line " + std::to_string(i));
    Frames(1);
    ASSERT_EQ(window->Entries().Size(), Debug::LogWindow::kCapacity);
    EXPECT_EQ(window->Entries().At(0).text, "line 205");
    const std::size_t rows = RowCount();
    EXPECT_EQ(Row(rows - 1), "line 1204");
    EXPECT_EQ(Row(0), "line " + std::to_string(1205 - rows));

    Tap("/LogWindow/Panel/Header/Buttons/Older");
    EXPECT_EQ(Row(rows - 1), "line " + std::to_string(1204 - (rows - 1)));
    for (int i = 0; i < 100; ++i) window->Older();
    EXPECT_EQ(Row(0), "line 205");  // no further back than the oldest kept
    for (int i = 0; i < 100; ++i) window->Newer();
    EXPECT_EQ(Row(rows - 1), "line 1204");
}

TEST_F(LogWindowTest, WhileHiddenLinesAreKeptButRowsAreLeftAlone) {
    engine::Log::Error("while hidden");
    Frames(3);
    EXPECT_EQ(window->Entries().Size(), 1u);
    // The rows are filled only once the window is shown, from the entries kept meanwhile.
    EXPECT_EQ(Row(0), "");
    Press("`");
    EXPECT_EQ(Row(0), "while hidden");
}

TEST_F(LogWindowTest, LongAndManyLinedTextsFitTheirRow) {
    Press("`");
    engine::Log::Info(std::string(5000, 'x'));
    engine::Log::Info("first line\nsecond line");
    Frames(1);
    // Two limits apply: the stored text is cut to a byte count, and the row cuts it again to its
    // width. The ellipsis alone is three bytes in UTF-8, and the size bound below counts bytes,
    // not characters.
    EXPECT_EQ(window->Entries().At(0).text.size(), Debug::LogWindow::kMaxTextBytes);
    EXPECT_TRUE(Row(0).ends_with("…"));
    EXPECT_LT(Row(0).size(), 200u);
    EXPECT_EQ(Row(1), "first line…");
}

TEST_F(LogWindowTest, DrawnOverEverythingAddedLaterWhileShown) {
    eng->CreateObject("Overlay");
    Press("`");
    EXPECT_EQ(eng->Root().Children().back().get(), object);
    eng->CreateObject("LaterOverlay");
    // The last child of the root is drawn on top. The new object was added after the window, which
    // moves itself back to the end during this frame.
    Frames(1);
    EXPECT_EQ(eng->Root().Children().back().get(), object);
}

TEST_F(LogWindowTest, APlayersKeysAndShakesLeaveItAlone) {
    // Attaching again finds the window the fixture made with the keys on, returns that same object
    // and switches its keys off.
    EXPECT_EQ(Debug::AttachLogWindow(*eng, Debug::DeveloperKeys::Off), object);
    for (const char* key : {"`", "F1"}) {
        Press(key);
        EXPECT_FALSE(window->Visible()) << key;
    }
    eng->Shake();
    Frames(1);
    EXPECT_FALSE(window->Visible());
    window->Show();  // what the keys toggle still works for whoever calls it
    EXPECT_TRUE(window->Visible());
}

TEST_F(LogWindowTest, OutlivesSceneChangesAndIsAttachedOnce) {
    engine::LoadScene(*eng, nlohmann::json::parse(R"({"objects":[{"name":"Other"}]})"), "other.json");
    Frames(1);
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(Debug::AttachLogWindow(*eng, Debug::DeveloperKeys::On), object);
    EXPECT_EQ(eng->FindObjectsOfType<Debug::LogWindow>().size(), 1u);
    // Logged after the load, so the row shows that the surviving window still listens, not just
    // that its object is alive.
    engine::Log::Error("after the change");
    Press("`");
    EXPECT_EQ(Row(0), "after the change");
}

TEST_F(LogWindowTest, StopsListeningOnceDestroyed) {
    // Only the difference is compared, so other sinks registered in the process do not matter.
    const std::size_t sinks = engine::Log::SinkCount();
    eng->Destroy(object);
    Frames(1);
    EXPECT_EQ(engine::Log::SinkCount(), sinks - 1);
    engine::Log::Error("nobody listens");  // must not reach freed memory (ASan watches)
}

TEST(LogWindowPrefab, MissingPrefabIsAClearError) {
    testing_support::TempDir empty("meowsum-debug-empty");
    engine::Paths::SetDataPath(empty.Path());
    auto eng = testing_support::MakeEngine();
    Debug::RegisterDebugComponents(eng->Registry());
    try {
        Debug::AttachLogWindow(*eng, Debug::DeveloperKeys::On);
        FAIL() << "no error";
    } catch (const Debug::LogWindowError& e) {
        EXPECT_NE(std::string(e.what()).find("prefabs/log_window.json"), std::string::npos) << e.what();
    }
    // A failed attach leaves no half-built window under the root.
    EXPECT_EQ(eng->Root().ChildCount(), 0u);
}

}  // namespace
}  // namespace debug_test
