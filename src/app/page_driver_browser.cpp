/*
 * Keeps one driver for the page and runs its command lines through an exported C function.
 * ExposeDriver has to come first; until then every call gets a fixed error answer.
 */
#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/page_driver.h"
#include "engine/automation/driver.h"
#include "engine/render/game_window.h"

namespace app {
namespace {
std::unique_ptr<engine::Driver> s_driver;
std::string s_answer;  // kept until the next call, for the page to copy
}  // namespace

void ExposeDriver(engine::Engine& engine, engine::GameWindow& window) {
    s_driver = std::make_unique<engine::Driver>(engine, [&window](const std::string& file, std::string&) {
        // Only asks for the capture, so true means that the request was made, not that the file is
        // already written.
        window.RequestCapture(file);
        return true;
    });
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* meowsum_drive(const char* line) {
    using app::s_answer;
    if (!app::s_driver) {
        s_answer = R"({"ok":false,"error":"the game has not started"})";
    } else if (auto answer = app::s_driver->Execute(line ? line : "")) {
        s_answer = engine::Driver::AnswerLine(*answer);
    } else {
        s_answer.clear();  // a blank or comment line
    }
    return s_answer.c_str();
}
