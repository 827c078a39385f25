#pragma once
// The level's draw with its fairness rule: a drawn board must be fair to a player who reasons as
// the level expects (as shown: no guess that player must make can lose) and must not be won by
// one kind dropped into every slot (as played).
// A board that fails is drawn again from the same random stream, so one seed still gives one
// board; after kMaxDraws the last board is kept. Rule None, and the boards-as-drawn switch, keep
// the first board as drawn.

#include "config/level_def.h"
#include "game/deduction.h"
#include "game/level_draw.h"

namespace game {

constexpr int kMaxDraws = 400;

// Whether boards are drawn with their level's fairness rule (the default) or exactly as drawn.
enum class BoardDraw { Fair, AsDrawn };
void SetBoardDraw(BoardDraw draw);
BoardDraw CurrentBoardDraw();

struct FairDraw {
    DrawnBoard board;
    int draws = 1;
    bool kept = false;  // every draw failed the rule; the last one is kept
};

bool MeetsRule(const DrawnBoard& drawn, const Config::LevelDef& level, int dnum, Reasoning rule);

// With rule None a single DrawBoard.
FairDraw DrawFairBoard(const Config::LevelDef& level, Reasoning rule, int skinCount, int dnum);

}  // namespace game
