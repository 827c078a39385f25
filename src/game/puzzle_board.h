#pragma once
// A board as a reasoner sees it: each cell a hole, a slot with its bonus, or a cat with its need,
// and the ball kinds the picker offers. Two views of one draw: as played (every bonus the game
// counts) and as shown (only the bonuses the player can see on the board). Shared by the level
// builder's fairness filter, the hint and the balance tool.

#include <vector>

#include "game/board_rules.h"
#include "game/level_draw.h"

namespace game {

struct PuzzleBoard {
    int heng = 0, shu = 0;
    int dnum = 0;                 // the cell template's multiplier
    std::vector<int> plainKinds;  // offered kinds among 1, 2, 3
    bool special = false;         // the special kind is offered
    std::vector<CellKind> type;   // per cell, row by row
    std::vector<int> need;        // cats: their need
    std::vector<int> bonus;       // slots: added to a plain ball dropped there

    int Cells() const { return heng * shu; }
    int Cats() const;
    // Takes the picker's kinds: the plain ones, and whether the special kind is among them.
    void Offer(const std::vector<int>& kinds);
    bool operator==(const PuzzleBoard&) const = default;
};

// The board the game builds from a draw: a cat that needs nothing is an empty slot.
PuzzleBoard PlayedBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum);
// The same board with only the bonuses that the slots show.
PuzzleBoard ShownBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum);

}  // namespace game
