#pragma once
// Studies a level table: every level drawn on seeds 1…N exactly as the game draws it after
// `--seed N`, each board solved as played and checked as shown, and the figures per level.

#include <vector>

#include "config/level_def.h"
#include "game/fair_draw.h"

namespace balance {

struct LevelFigures {
    Config::LevelDef level;
    int boards = 0;
    double winnable = 0, noCat = 0, misleading = 0, unique = 0;  // shares of the boards, 0…1
    double drops = 0;  // median of the fewest drops over winnable boards
    double nodes = 0;  // median of the search nodes
    int capped = 0;    // boards whose search hit its budget
    // Per reasoning model (one cat, subset, what if), shares of the boards, every line of play
    // explored: the player stops before a win (must choose, and every choice keeps a win), or a
    // choice can lose on some line.
    double stops[3] = {}, canLose[3] = {};
    int cutShort = 0;       // explorations stopped at their budget (counted as a choice can lose)
    double firstGuess = 0;  // the careful (subset) player's first stall offers a drop that loses
    double oneCatWins = 0;  // the one-cat player's win per attempt, choosing evenly where it stalls
    double fillWins = 0;    // one kind dropped into every slot wins
    double draws = 0;       // median draws until the fairness rule was met
    int kept = 0;           // boards kept after the last draw failed the rule
};

// The board a fresh game builds for `level` after seeding its generator with `seed`: one draw
// per picker picture first, then the board's own draws with the level's fairness rule (unless
// the boards as first drawn are asked for), with one skin and one picture per kind in use (the sizes of
// those lists do not change how many draws a pick takes).
game::FairDraw DrawAsTheGame(const Config::LevelDef& level, unsigned seed, int dnum);

std::vector<LevelFigures> StudyLevels(const std::vector<Config::LevelDef>& levels, int seeds, int dnum,
                                      int threads);

// The largest change in the one-cat player's win per attempt between neighbouring levels.
struct Step {
    double points = 0;  // percentage points
    int from = 0, to = 0;
};
Step LargestStep(const std::vector<LevelFigures>& figures);

}  // namespace balance
