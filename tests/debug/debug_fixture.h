#pragma once
// Shared pieces of the debug tools' tests: an engine with the engine's and the debug tools'
// components, the source tree's data folder, a temporary persistent folder, real taps and a
// bounded frame pump for work that ends on the save-data workers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "debug/register.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/ui/widgets.h"
#include "savedata/save_data_helper.h"
#include "support/test_engine.h"

namespace debug_test {

class DebugTest : public ::testing::Test {
protected:
    DebugTest() {
        engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
        engine::Paths::SetPersistentPath(m_dir.Path());
        Debug::RegisterDebugComponents(eng->Registry());
    }
    // Each test gets a facade of its own; its destructor waits for the workers it started.
    ~DebugTest() override { engine::Services::ResetAll(); }

    // A tap at the centre of the object at `path`, through the input system; the object that took it.
    engine::Object* Tap(const std::string& path) {
        eng->UpdateLayout();
        engine::Object* target = eng->Find(path);
        EXPECT_NE(target, nullptr) << path;
        if (!target) return nullptr;
        const engine::Rect r = target->ScreenRect();
        return eng->Tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    engine::Text& TextAt(const std::string& path) {
        engine::Object* o = eng->Find(path);
        EXPECT_NE(o, nullptr) << path;
        engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text) throw std::runtime_error("no Text at " + path);
        return *text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) eng->Tick(1.0 / 60);
    }
    // Runs frames until `done` holds, for at most about ten seconds of real time.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) {
            eng->Tick(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    testing_support::TempDir m_dir{"meowsum-debug"};
    std::unique_ptr<engine::Engine> eng = testing_support::MakeEngine();
    engine::LogCapture log;
};

}  // namespace debug_test
