/*
 * Checks that a configuration load has both tables filled when it returns and leaves one pending
 * operation for the engine to finish. The fixture writes a LevelDef resource of three records and
 * a ShopDef resource of two into a temporary data folder; the test loads them through Configure
 * and reads them back from the singleton managers. Ticking the engine afterwards runs the pending
 * operation and, where one was given, its completion.
 */
#include "config/configure.h"

#include <gtest/gtest.h>

#include <functional>

#include "config/level_def_manager.h"
#include "config/shop_def_manager.h"
#include "config/table_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "framework/async_operation_manager.h"
#include "framework/single_instance.h"
#include "support/test_engine.h"

namespace config_test {
namespace {

class ConfigureTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        engine::Services::ResetAll();
        WriteResource("LevelDef", LevelBytes({1, 2, 3}));
        WriteResource("ShopDef", ShopBytes({MakeItem(7), MakeItem(8)}));
    }
    void TearDown() override {
        m_engine.reset();
        engine::Services::ResetAll();
        TempDataFolder::TearDown();
    }

    // Built with the fixture object, so the engine already exists when SetUp resets the services
    // and writes the resources.
    std::unique_ptr<engine::Engine> m_engine = testing_support::MakeEngine();
};

// The tables are whole when the call returns; the completion (if any) runs in the next fixed
// step, and the operation is gone after it, with or without a completion to call.
TEST_F(ConfigureTest, TablesAreReadAtOnceAndTheCompletionRunsInTheNextPass) {
    struct Case {
        const char* name;
        std::function<void(int&)> load;
        int calls;
    };
    const Case cases[] = {
        {"synchronous", [](int&) { Config::Configure::LoadConfigure(Config::Loading::Synchronous); }, 0},
        {"with a completion", [](int& called) { Config::Configure::LoadConfigure([&called] { ++called; }); },
         1},
    };
    // Nothing is reset between the cases: the second load runs over tables the first one filled,
    // and the sizes must still be 3 and 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int called = 0;
        c.load(called);
        EXPECT_EQ(Utils::SingleInstance<Config::LevelDefManager>::instance()->Data().size(), 3u);
        EXPECT_EQ(Utils::SingleInstance<Config::ShopDefManager>::instance()->Data().size(), 2u);
        auto* manager = Utils::MonoSingleton<Utils::AsyncOperationManager>::instance();
        EXPECT_EQ(manager->WaitingCount(), 1u);
        EXPECT_EQ(called, 0);
        // 20'000 microseconds, or 20 ms, is enough for the fixed step that finishes the operation.
        m_engine->TickMicros(20'000);
        EXPECT_EQ(called, c.calls);
        EXPECT_EQ(manager->WaitingCount() + manager->WorkingCount(), 0u);
    }
}

}  // namespace
}  // namespace config_test
