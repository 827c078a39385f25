// The one reset: every shared service it owns is back at its start after Services::ResetAll().
// This program links every layer, so every service is registered here.

#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/figure_library.h"
#include "engine/anim/timeline_clip.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/io/resources.h"
#include "engine/io/save_store.h"
#include "engine/sdk/analytics.h"
#include "engine/ui/event_trigger.h"
#include "framework/single_instance.h"
#include "support/test_engine.h"

namespace {

// A type of this test's own, so that the singleton row shares its instance with no other code.
struct Probe {};

class ServicesTest : public ::testing::Test {
protected:
    // The paths are set before the reset, so a service that opens its files on first use after it
    // finds the data directory and the temporary store. The old paths are kept because they are
    // global to the program.
    void SetUp() override {
        m_previousData = engine::Paths::DataPath();
        m_previousPersistent = engine::Paths::PersistentPath();
        engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_BUILD_DIR) / "data");
        engine::Paths::SetPersistentPath(m_dir.Path() / "first");
        m_engine = testing_support::MakeEngine();
        engine::Services::ResetAll();
    }
    // Runs in the reverse order: the services let go while the engine still exists, then the
    // engine goes, and the global paths are put back last.
    void TearDown() override {
        engine::Services::ResetAll();
        m_engine.reset();
        engine::Paths::SetDataPath(m_previousData);
        engine::Paths::SetPersistentPath(m_previousPersistent);
    }

    // Declared before the engine, so it is destroyed after it and the directory outlives whatever
    // the engine still holds there.
    testing_support::TempDir m_dir{"meowsum-services"};
    std::unique_ptr<engine::Engine> m_engine;

private:
    std::filesystem::path m_previousData, m_previousPersistent;
};

// One row per service: `use` changes it and returns a check that holds only once it is reset.
using Check = std::function<bool()>;
// The check must be false straight after the use and true after the reset. A row that captures the
// earlier object compares it with what the service hands out later.
struct Case {
    const char* service;
    std::function<Check(engine::Engine&)> use;
};

// Tells the scripted source, which answers each draw with the lower bound 0, from a real
// generator, for which twenty zeros in a row are practically impossible.
bool AllZero(int draws) {
    for (int i = 0; i < draws; ++i)
        if (engine::Random::Range(0, 1000) != 0) return false;
    return true;
}

const Case kCases[] = {
    {"log",
     [](engine::Engine&) {
         engine::Log::Info("a line to forget");
         return Check([] { return engine::Log::Recent(engine::Log::kRecentLimit).empty(); });
     }},
    {"random source",
     [](engine::Engine&) {
         engine::Random::SetSource([](int a, int) { return a; });
         return Check([] { return !AllZero(20); });
     }},
    {"player store",
     [](engine::Engine&) {
         // The save opens the store under the first path. Changing the path does not move an open
         // store, so its file lies under the second path only once a reset has made it open again.
         // The path itself survives the reset and stays in force for the rows below.
         engine::PlayerStore().Save("LevelId", 3);
         const std::filesystem::path second = engine::Paths::PersistentPath().parent_path() / "second";
         engine::Paths::SetPersistentPath(second);
         return Check([second] { return engine::PlayerStore().File() == second / "progress.db"; });
     }},
    {"picture cache",
     [](engine::Engine&) {
         const engine::Sprite before = engine::Resources::LoadSprite("pic/bg/bg_02");
         // A picture that failed to load is no proof of a reset, so a null one fails the check.
         return Check([before] { return before && engine::Resources::LoadSprite("pic/bg/bg_02") != before; });
     }},
    {"audio",
     [](engine::Engine&) {
         engine::Audio().SetEffectsMuted(true);
         return Check([] { return !engine::Audio().EffectsMuted(); });
     }},
    {"ui selection",
     [](engine::Engine& eng) {
         // The click makes this object the selected one, and the selection is shared by the whole
         // program.
         eng.CreateObject("Pick")->AddComponent<engine::EventTrigger>()->OnPointer(
             {engine::PointerEventType::Click, 0, 0});
         return Check([] { return engine::EventTrigger::Selected() == nullptr; });
     }},
    {"figure cache",
     [](engine::Engine&) {
         auto before = engine::Figures::Load("figures/cat");
         return Check([before] { return before && engine::Figures::Load("figures/cat") != before; });
     }},
    {"timeline clip cache",
     [](engine::Engine&) {
         auto before = engine::TimelineClips::Load("timelines/guide");
         return Check(
             [before] { return before && engine::TimelineClips::Load("timelines/guide") != before; });
     }},
    {"analytics",
     [](engine::Engine&) {
         engine::sdk::Analytics::StartSession("key", "channel");
         return Check([] { return !engine::sdk::Analytics::SessionOpen(); });
     }},
    {"singleton",
     [](engine::Engine&) {
         auto before = Utils::SingleInstance<Probe>::instance();
         return Check([before] { return Utils::SingleInstance<Probe>::instance() != before; });
     }},
};

TEST_F(ServicesTest, OneResetPutsEveryServiceBackAtItsStart) {
    // The rows share one engine, and the reset that ends a row also gives the next one a fresh
    // start.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.service);
        const Check reset = c.use(*m_engine);
        // Without this a use that had no effect would pass the check below for nothing.
        ASSERT_FALSE(reset()) << "the use changed nothing";
        engine::Services::ResetAll();
        EXPECT_TRUE(reset());
    }
}

}  // namespace
