// The board map and the neighbourhood query every rule of the puzzle uses.

#include "game/main.h"
#include "game/one_c.h"

namespace game {

std::vector<OneC*> main::backNearByOneC(int type, int x, int y) {
    std::vector<OneC*> out;
    const int heng = theC->heng, shu = theC->shu;
    auto look = [&](int col, int row) {
        auto rows = DicOnesM.find(row);
        if (rows == DicOnesM.end()) return;
        auto cell = rows->second->find(col);
        if (cell == rows->second->end() || !cell->second) return;
        if (OneC* c = cell->second->GetComponent<OneC>(); c && c->Type == type) out.push_back(c);
    };
    if (y > 1) {
        if (x > 1) look(x - 1, y - 1);
        look(x, y - 1);
        if (x < heng) look(x + 1, y - 1);
    }
    if (x > 1) look(x - 1, y);
    if (x < heng) look(x + 1, y);
    if (y < shu) {
        if (x > 1) look(x - 1, y + 1);
        look(x, y + 1);
        if (x < heng) look(x + 1, y + 1);
    }
    return out;
}

}  // namespace game
