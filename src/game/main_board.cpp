// The neighbourhood query every rule of the puzzle uses, asked of the board in play.

#include "game/main.h"
#include "game/one_c.h"

namespace game {

std::vector<OneC*> main::backNearByOneC(int type, int x, int y) {
    std::vector<OneC*> out;
    // Every cell of the board in play is a OneC.
    for (BoardCell* cell : board.Around(static_cast<CellKind>(type), x, y))
        out.push_back(static_cast<OneC*>(cell));
    return out;
}

}  // namespace game
