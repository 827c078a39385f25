// balance: the level table's balance report. Draws every level on N seeds with the game's own
// generator, solves each board as played and as shown, prints one table of the figures per
// level with notes on levels that play alike or ease inside a chapter, writes a picture of the
// curve, and with --check fails on a level that breaks a limit.
// --show prints one board and a winning plan as JSON, for checks against the running game.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "board.h"
#include "cell_template.h"
#include "config/level_def_manager.h"
#include "config/level_fair.h"
#include "curve_png.h"
#include "engine/core/text.h"
#include "game/chapters.h"
#include "game/fair_draw.h"
#include "report.h"
#include "solver.h"
#include "study.h"
#include "tool_main.h"

namespace {

// Exit code for --check when a limit is broken; finished runs otherwise return 0.
constexpr int kBroken = 1;

constexpr const char* kUsageText =
    "usage: balance --table LevelDef --scene game.json [--boards fair|drawn] [--seeds N] [--threads N]\n"
    "               [--png FILE] [--check]\n"
    "       balance --table LevelDef --scene game.json [--boards fair|drawn] --show LEVEL --seed N\n"
    "The fairness rules come from LevelFair beside the table; --boards drawn draws without them.\n";

using tools::UsageError;

// Turns the arguments into a map from option name to text. A repeated option keeps its last value.
// Numbers are checked later, by Number, when Run asks for them.
std::map<std::string, std::string> ParseOptions(const tools::Arguments& args) {
    const std::set<std::string> valued = {"--table", "--scene", "--seeds", "--threads",
                                          "--png",   "--show",  "--seed",  "--boards"};
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--check") {
            // A flag without a value: Run looks just for the presence of the key.
            options[name] = "";
            continue;
        }
        if (!valued.contains(name)) throw UsageError("unknown argument " + name);
        if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
        // Steps over the value so the loop does not read it as an option. The value is taken as it
        // stands, even when it begins with dashes.
        options[name] = args[++i];
    }
    for (const char* needed : {"--table", "--scene"})
        if (!options.contains(needed)) throw UsageError(std::string("missing ") + needed);
    // The two tests differ when exactly one of the pair was given; both or neither pass.
    if (options.contains("--show") != options.contains("--seed"))
        throw UsageError("--show and --seed go together");
    // Leaving the option out is allowed and means fair, as Run decides.
    if (const auto boards = options.find("--boards");
        boards != options.end() && boards->second != "fair" && boards->second != "drawn")
        throw UsageError("--boards needs fair or drawn");
    return options;
}

// The fallback is returned unchecked when the option is absent. A given value must parse and be at
// least 1, so 0, -3 and plain words end in a UsageError.
int Number(const std::map<std::string, std::string>& options, const std::string& name, int fallback) {
    const auto it = options.find(name);
    if (it == options.end()) return fallback;
    const std::optional<int> value = engine::ParseInt(it->second);
    if (!value || *value < 1) throw UsageError(name + " needs a whole number above 0");
    return *value;
}

// Keeps a file that cannot be opened (nullopt) apart from an empty one (no bytes). LoadLevels
// relies on this to treat the table as required and the fairness rules as optional.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators read the raw bytes without skipping white space, which a binary
    // table needs.
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The levels with their fairness rules, read from LevelFair beside the table when it is there.
std::vector<Config::LevelDef> LoadLevels(const std::string& file) {
    const auto bytes = ReadBytes(file);
    if (!bytes) throw std::runtime_error(file + ": cannot read the level table");
    Config::LevelDefManager table;
    table.LoadFromBytes(*bytes);
    Config::LevelFairManager fair;
    if (const auto rules = ReadBytes(std::filesystem::path(file).parent_path() / fair.fileName))
        fair.LoadFromBytes(*rules);
    std::vector<Config::LevelDef> levels;
    // Copies the levels out, so they outlive the table, and adds the fairness rule by id. The
    // order of Data() is kept, and later steps compare neighbours in it.
    for (const auto& [id, level] : table.Data()) {
        levels.push_back(*level);
        levels.back().deduction = fair.DeductionOf(id);
    }
    if (levels.empty()) throw std::runtime_error(file + ": the level table is empty");
    return levels;
}

// One board as the game builds it and a plan that wins it, cells as [column, row].
int Show(const std::vector<Config::LevelDef>& levels, int id, int seed, int dnum) {
    // Looks up by id, not by position, so gaps in the numbering do no harm.
    const auto level = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.id == id; });
    if (level == levels.end()) throw UsageError("no level " + std::to_string(id) + " in the table");
    // The seed, the multiplier and the draw mode that Run has set decide the board, so they must
    // match the running game for the comparison to hold.
    const game::DrawnBoard drawn = balance::DrawAsTheGame(*level, static_cast<unsigned>(seed), dnum).board;
    const game::PuzzleBoard board = balance::PlayedBoard(drawn, game::OfferedKinds(*level), dnum);
    nlohmann::json cells = nlohmann::json::array(), plan = nlohmann::json::array();
    // Cells are numbered row by row and printed from 1: with heng 5, cell 7 becomes x = 7 % 5 + 1
    // = 3 and y = 7 / 5 + 1 = 2.
    for (int c = 0; c < board.Cells(); ++c)
        cells.push_back({{"x", c % board.heng + 1},
                         {"y", c / board.heng + 1},
                         {"type", static_cast<int>(board.type[c])},
                         {"need", board.need[c]},
                         {"bonus", board.bonus[c]}});
    for (const auto& [cell, kind] : balance::WinningPlan(board))
        plan.push_back({{"x", cell % board.heng + 1}, {"y", cell / board.heng + 1}, {"kind", kind}});
    std::cout << nlohmann::json{{"level", id}, {"seed", seed}, {"cells", cells}, {"plan", plan}}.dump()
              << '\n';
    return 0;
}

int Run(const std::map<std::string, std::string>& options) {
    const auto levels = LoadLevels(options.at("--table"));
    const auto boards = options.find("--boards");
    // Must come before Show and StudyLevels, since both draw boards under this mode.
    game::SetBoardDraw(boards != options.end() && boards->second == "drawn" ? game::BoardDraw::AsDrawn
                                                                            : game::BoardDraw::Fair);
    const int dnum = balance::TemplateMultiplier(options.at("--scene"));
    // Returns before the study, so --png and --check have no effect together with --show.
    if (options.contains("--show"))
        return Show(levels, Number(options, "--show", 1), Number(options, "--seed", 1), dnum);

    // hardware_concurrency may return 0 when the count is unknown, which the clamp lifts to 1; 16
    // cores give 8. A number given by hand is not capped.
    const int threads = Number(options, "--threads",
                               static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    const auto figures = balance::StudyLevels(levels, Number(options, "--seeds", 200), dnum, threads);
    // Read by the same index as figures in the calls below, so the two lists must keep the same
    // order.
    const auto chapters = game::ChapterStarts(levels);
    balance::PrintTable(std::cout, figures, chapters);
    // Notes are information for the reader and do not change the exit code.
    for (const std::string& note : balance::AlikeLevels(figures)) std::cout << "note: " << note << '\n';
    for (const std::string& note : balance::FallingLevels(figures, chapters))
        std::cout << "note: " << note << '\n';
    // Saved ahead of the check, so a table that breaks a limit still leaves its picture to look
    // at.
    if (options.contains("--png")) balance::SaveCurve(figures, chapters, options.at("--png"));

    if (!options.contains("--check")) return 0;
    const auto broken = balance::BrokenLimits(figures);
    for (const std::string& line : broken) std::cerr << "balance: " << line << '\n';
    return broken.empty() ? 0 : kBroken;
}

}  // namespace

// Parsing runs inside the callback, so a UsageError is raised within RunTool, which holds the
// usage text.
int main(int argc, char** argv) {
    return tools::RunTool("balance", kUsageText, argc, argv,
                          [](const tools::Arguments& args) { return Run(ParseOptions(args)); });
}
