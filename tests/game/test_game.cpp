/*
 * Runs the whole program inside a test, one engine per start, on a save folder that outlives the
 * starts within that test. A new start drops the old engine and the global services, then sets
 * paths, seed, date and language before the scene loads and the first tick runs. Time moves only
 * when a test asks for it, in frames counted from the last start.
 */
#include "game/test_game.h"

#include <cstdlib>

#include "app/modules.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/io/resources.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/widgets.h"
#include "game/language.h"
#include "game/tips.h"

namespace testing_support {

void TestGame::SetUp() {
    if (const char* forced = std::getenv("MEOWSUM_TEST_SAVE_DIR")) {
        m_savePath = forced;
    } else {
        m_ownSave = std::make_unique<TempDir>("meowsum-game");
        m_savePath = m_ownSave->Path();
    }
    Boot();
}

void TestGame::TearDown() {
    Shutdown();
}

void TestGame::Boot(std::uint64_t seed) {
    Shutdown();
    engine::Log::SetStderr(false);
    engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_BUILD_DIR) / "data");
    engine::Paths::SetPersistentPath(m_savePath);
    engine::Random::Seed(seed);
    if (m_today) engine::SetToday(*m_today);
    game::UseStartLanguage("zh");  // the fixture's system is Chinese; a store's choice comes first
    m_engine = std::make_unique<engine::Engine>();
    app::RegisterAllComponents(m_engine->Registry());
    engine::LoadSceneFile(*m_engine, engine::Paths::ResourcesPath() / "scenes" / "game.json");
    m_engine->TickMicros(0);
    // FAIL leaves only this function, so a test that boots again by itself runs on after a failed
    // start.
    if (auto failure = m_engine->TakeFailure()) FAIL() << *failure;
    m_frame = 0;
}

void TestGame::SetToday(engine::Date date) {
    m_today = date;
    engine::SetToday(date);
}

void TestGame::Shutdown() {
    // The engine goes first, so its objects are destroyed while the services are still there.
    m_engine.reset();
    engine::Services::ResetAll();
}

engine::Object* TestGame::Find(std::string_view path) {
    return m_engine->Find(path);
}

std::vector<std::string> TestGame::Tips() {
    std::vector<std::string> words;
    for (auto& child : Main().TipsPos->Children())
        if (auto* tip = child->IsAlive() ? child->GetComponent<game::Obj_Tips>() : nullptr)
            words.push_back(tip->Word->text);
    return words;
}

std::string TestGame::TextAt(std::string_view path) {
    engine::Object* o = Find(path);
    if (!o) return "<no object>";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
}

void TestGame::Frame() {
    // The difference of two rounded-down frame ends keeps rounding from adding up: the first three
    // frames last 16666, 16667 and 16667 microseconds, 50000 together.
    m_engine->TickMicros((m_frame + 1) * 1000000 / 60 - m_frame * 1000000 / 60);
    ++m_frame;
}

void TestGame::Advance(double seconds) {
    // Only whole frames run, so the time reached can pass the target by a part of a frame.
    const std::int64_t target = m_engine->TimeMicros() + static_cast<std::int64_t>(seconds * 1e6 + 0.5);
    while (m_engine->TimeMicros() < target) Frame();
}

}  // namespace testing_support
