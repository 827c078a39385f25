#pragma once
// The command line of meowsum.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/render/renderer_choice.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool debugTools = false;  // the log window's key answers (always so in a debug build)
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> saveDir;
    std::optional<std::string> dataDir;
    std::optional<std::string> soundFile;
    std::string scene = "game";
    engine::RendererKind renderer = engine::RendererKind::Auto;
    bool boardsAsDrawn = false;                 // --boards drawn: every board as drawn, no fairness rule
    std::optional<engine::Date> date;           // --date: today's date, in place of the clock's
    std::optional<std::string> systemLanguage;  // in place of the environment's locale
};

// Throws std::invalid_argument with a message naming the bad option.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
