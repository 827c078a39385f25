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
    // Shares finished without a guess by each reasoning model (one cat, subset, what if).
    double finished[3] = {};
    double guessLoses = 0;  // the careful (subset) player stalls where some drop left can lose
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

}  // namespace balance
