// The board in play as the scene holds it: its cells found by place, never by casting a board
// cell, so a board's own cells (a copy, a test's) are never taken for the scene's.

#include "game/main.h"
#include "game/one_c.h"

namespace game {

OneC* main::cellAt(int x, int y) {
    const auto row = DicOnesM.find(y);
    if (row == DicOnesM.end()) return nullptr;
    const auto cell = row->second->find(x);
    if (cell == row->second->end() || !cell->second) return nullptr;
    return cell->second->GetComponent<OneC>();
}

std::vector<OneC*> main::backNearByOneC(int type, int x, int y) {
    std::vector<OneC*> out;
    for (BoardCell* cell : board.Around(static_cast<CellKind>(type), x, y))
        if (OneC* shown = cellAt(cell->Onex, cell->Oney)) out.push_back(shown);
    return out;
}

}  // namespace game
