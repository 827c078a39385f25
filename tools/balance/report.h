#pragma once
// The balance report: one table of the figures per level with the chapters marked, notes on
// levels that play alike, and the limits a shipped table must keep.

#include <ostream>
#include <string>
#include <vector>

#include "study.h"

namespace balance {

void PrintTable(std::ostream& out, const std::vector<LevelFigures>& figures,
                const std::vector<bool>& chapters);

// Levels that draw the same boards, or the same layouts, from the same seeds.
std::vector<std::string> AlikeLevels(const std::vector<LevelFigures>& figures);

// Levels whose median search falls below the level before them in the same chapter.
std::vector<std::string> FallingLevels(const std::vector<LevelFigures>& figures,
                                       const std::vector<bool>& chapters);

// Every level at least 99 % winnable with its offered kinds, at most 0.5 % of boards without a
// cat shown, no board misleading; the fairness targets: one step of "what if" never guesses,
// the subset rule never on levels 1-8 and on at most 10 % of boards to level 30, one kind in
// every slot wins at most 30 % of boards from level 2 on. One line per broken limit, naming the
// level and the figure.
std::vector<std::string> BrokenLimits(const std::vector<LevelFigures>& figures);

}  // namespace balance
