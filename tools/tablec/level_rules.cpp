/*
 * Checks level records in two ways: CheckOne tests the values inside one level, and CheckLevels
 * tests the ids across the whole list. A fault does not end the pass, so one level can give
 * several reports.
 */
#include "level_rules.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace tablec {

using Config::LevelDef;

namespace {

// The fault text in CheckOne spells out 1..9 itself and has to change together with this limit.
constexpr int kMaxBoardSide = 9;

void CheckOne(const LevelDef& level, std::string_view file, int line, Diagnostics& diagnostics) {
    for (const auto& [name, value] : {std::pair{"heng", level.heng}, std::pair{"shu", level.shu}}) {
        if (value < 1 || value > kMaxBoardSide)
            diagnostics.Report(file, line,
                               std::string(name) + " " + std::to_string(value) + " is outside 1..9");
    }
    const std::pair<const char*, std::int32_t> weights[] = {
        {"ballProbability", level.ballProbability},   {"catProbability", level.catProbability},
        {"emptyProbability", level.emptyProbability}, {"nullProbability", level.nullProbability},
        {"ball1Probability", level.ball1Probability}, {"ball2Probability", level.ball2Probability},
        {"ball3Probability", level.ball3Probability}, {"ballDProbability", level.ballDProbability},
    };
    for (const auto& [name, value] : weights) {
        if (value < 0)
            diagnostics.Report(file, line, std::string(name) + " " + std::to_string(value) + " is negative");
    }
    // At most one of these two faults is reported. Ball weights of 0, 0, 0, 0 give the first; 0,
    // 5, 0, 0 give the second.
    if (level.ball1Probability < 1 && level.ball2Probability < 1 && level.ball3Probability < 1 &&
        level.ballDProbability < 1) {
        diagnostics.Report(file, line, "no ball kind has a weight of 1 or more: the picker would be empty");
    } else if (level.ball1Probability < 1) {
        // The hidden-ball draw yields kind 1 on its lowest roll whatever the weights, so a board
        // can need a kind-1 ball that the picker would not offer.
        diagnostics.Report(file, line, "ball1Probability must be 1 or more: kind 1 can always be hidden");
    }
    if (level.getGold < 0)
        diagnostics.Report(file, line, "getGold " + std::to_string(level.getGold) + " is negative");
    if (level.isDouble != 0 && level.isDouble != 1)
        diagnostics.Report(file, line, "isDouble " + std::to_string(level.isDouble) + " is neither 0 nor 1");
}

}  // namespace

void CheckLevels(const std::vector<SourceRecord<LevelDef>>& levels, std::string_view file, int headerLine,
                 Diagnostics& diagnostics) {
    // With no row to point at, the fault goes to the header line.
    if (levels.empty()) {
        diagnostics.Report(file, headerLine, "no levels: play starts at level 1");
        return;
    }
    std::unordered_map<std::int32_t, int> lineOfId;
    // Starts at 0 so that the first id expected is 1. It is 64 bits wide so that adding 1 to the
    // largest int32 id cannot overflow.
    std::int64_t previous = 0;
    for (const auto& [line, level] : levels) {
        CheckOne(level, file, line, diagnostics);
        // The map keeps the first line that used an id, and every later duplicate is reported
        // against that one.
        if (const auto [it, fresh] = lineOfId.emplace(level.id, line); !fresh) {
            diagnostics.Report(
                file, line,
                "id " + std::to_string(level.id) + " is already used on line " + std::to_string(it->second));
            // A duplicate leaves `previous` alone, so ids 1, 2, 2, 3 give one fault and the 3
            // still fits the run.
            continue;
        }
        if (level.id != previous + 1)
            diagnostics.Report(file, line,
                               "id " + std::to_string(level.id) + " breaks the run 1..N: expected " +
                                   std::to_string(previous + 1));
        // The run goes on from the id found, not the one expected: 1, 3, 4 reports only the 3.
        previous = level.id;
    }
}

}  // namespace tablec
