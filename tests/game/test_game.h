#pragma once
// Boots the real game scene headless, with a temporary save folder and a fixed seed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/core/engine.h"
#include "engine/io/save_store.h"
#include "game/main.h"
#include "support/test_engine.h"

namespace testing_support {

class TestGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program again on the same save folder (progress kept, scene new).
    void Boot(std::uint64_t seed = 7);
    // Today's date for this start and the next ones, as --date sets it.
    void SetToday(engine::Date date);
    void Shutdown();

    engine::Engine& Eng() { return *m_engine; }
    game::main& Main() { return *game::main::themain; }
    engine::SaveStore& Store() { return engine::PlayerStore(); }
    engine::Object* Find(std::string_view path);
    std::string TextAt(std::string_view path);
    // The words of the tips on screen, oldest first.
    std::vector<std::string> Tips();
    // 1/60 s frames, as the driver runs them.
    void Advance(double seconds);
    void Frame();

    // A temporary folder, or the one a parent test names in MEOWSUM_TEST_SAVE_DIR.
    const std::filesystem::path& SavePath() const { return m_savePath; }

private:
    std::unique_ptr<TempDir> m_ownSave;
    std::filesystem::path m_savePath;
    std::unique_ptr<engine::Engine> m_engine;
    std::int64_t m_frame = 0;
    std::optional<engine::Date> m_today;
};

}  // namespace testing_support
