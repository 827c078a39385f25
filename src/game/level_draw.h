#pragma once
// The random part of a level build as plain data: each cell's kind (ball cell, cat, empty slot,
// hole) from adaptive weights, the hidden balls, and the needs they give the cats. It draws from
// the engine's generator in the game's order, so the level builder and the balance tool make
// the same board from the same seed. Creates no objects.

#include <vector>

#include "config/level_def.h"
#include "game/board_rules.h"

namespace game {

// The weighted draw: 1 has x + 1 chances in x + y + z + a + 1, then 2, 3 and 4 their weights.
int BackType(int x, int y, int z, int a);

// The ball kinds a level's picker offers, in picker order: 1, 2, 3, then the special kind.
std::vector<int> OfferedKinds(const Config::LevelDef& level);

struct DrawnCell {
    CellKind type = CellKind::Slot;
    bool ballCell = false;  // holds a hidden ball of the solution
    int hiddenKind = 0;     // that ball's kind: 1, 2, 3 or kSpecialKind
    int need = 0;           // a cat's need; 0 makes it an empty slot when shown
    int addNum = 0;         // raised by hidden special balls next to a cat
    int skin = 0;           // a cat's entry in the skin list
};

struct DrawnBoard {
    int heng = 0, shu = 0;
    std::vector<DrawnCell> cells;  // row by row from the top, left to right
    std::vector<int> ballG, catG;  // indices into cells, in creation order

    DrawnCell& At(int x, int y) { return cells[static_cast<std::size_t>((y - 1) * heng + (x - 1))]; }
    const DrawnCell& At(int x, int y) const {
        return cells[static_cast<std::size_t>((y - 1) * heng + (x - 1))];
    }
};

// The cell draws (with a skin draw after each cat), then one hidden-ball draw per ball cell;
// the picker's picture draws come before it. dnum is the cell template's multiplier.
DrawnBoard DrawBoard(const Config::LevelDef& level, int skinCount, int dnum);

}  // namespace game
