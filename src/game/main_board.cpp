// The board map and the neighbourhood query every rule of the puzzle uses.

#include "game/board_rules.h"
#include "game/main.h"
#include "game/one_c.h"

namespace game {

std::vector<OneC*> main::backNearByOneC(int type, int x, int y) {
    std::vector<OneC*> out;
    ForEachNeighbour(theC->heng, theC->shu, x, y, [&](int col, int row) {
        auto rows = DicOnesM.find(row);
        if (rows == DicOnesM.end()) return;
        auto cell = rows->second->find(col);
        if (cell == rows->second->end() || !cell->second) return;
        if (OneC* c = cell->second->GetComponent<OneC>(); c && c->Type == type) out.push_back(c);
    });
    return out;
}

}  // namespace game
