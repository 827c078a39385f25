#pragma once
// The balance tool's own solver: which drops win a board exactly, how much search finding a win
// takes, whether the winning values are unique, and the fewest drops. It knows the four ball
// kinds (a special ball counts nothing and raises the slots around it) and the slots' bonuses.
// Final values do not depend on the order of drops, and counts only grow, so a set of drops
// wins exactly when every cat ends exact; the board splits into parts that share no cat.

#include <utility>
#include <vector>

#include "board.h"

namespace balance {

struct Facts {
    bool winnable = false;
    long nodes = 0;       // values tried until a first win with plain kinds turned up
    int fewestDrops = 0;  // winnable boards: the fewest drops that win with plain kinds
    bool unique = false;  // exactly one set of values on the slots around the cats wins
    bool capped = false;  // a search hit its node budget, so the figures are bounds
};

Facts Solve(const PuzzleBoard& board);

// Whether a plan that wins the board drops a plain ball of `kind` into the slot at `cell`.
bool WinsWith(const PuzzleBoard& board, int cell, int kind);

// One winning plan with the fewest drops as (cell, kind); empty when the board cannot be won.
std::vector<std::pair<int, int>> WinningPlan(const PuzzleBoard& board);

}  // namespace balance
