#pragma once
// The balance report: one table of the figures per level with the chapters marked, notes on
// levels that play alike, and the limits a shipped table must keep.

#include <ostream>
#include <string>
#include <vector>

#include "study.h"

namespace balance {

// The table, what its model columns mean above it, and the curve's largest step below it.
void PrintTable(std::ostream& out, const std::vector<LevelFigures>& figures,
                const std::vector<bool>& chapters);

// Levels that draw the same boards, or the same layouts, from the same seeds.
std::vector<std::string> AlikeLevels(const std::vector<LevelFigures>& figures);

// Levels whose median search falls below the level before them in the same chapter.
std::vector<std::string> FallingLevels(const std::vector<LevelFigures>& figures,
                                       const std::vector<bool>& chapters);

// Every level at least 99 % winnable with its offered kinds, at most 0.5 % of boards without a
// cat shown, no board misleading; the fairness targets, every line of play explored: no choice
// can lose for the level's own model or for one step of "what if", for the subset rule never on
// levels 1-8 and on at most 10 % of boards to level 30; the careful player's first guess can lose
// on at most 25 % of boards; one kind in every slot wins at most 30 % of boards from level 2 on;
// the one-cat player's win per attempt moves at most 20 points from one level to the next. One
// line per broken limit, naming the level (or the two) and the figure.
std::vector<std::string> BrokenLimits(const std::vector<LevelFigures>& figures);

}  // namespace balance
