/*
 * Turns a drawn board into the solver's flat form, with one entry per cell in type, need and
 * bonus, in the order of the drawn cells. The played and the shown board differ only in which
 * bonuses are kept.
 */
#include "board.h"

#include <algorithm>

#include "game/board_rules.h"

namespace balance {
namespace {

Board Build(const game::DrawnBoard& drawn, const std::vector<int>& offered, int dnum, bool onlyShown) {
    Board b;
    b.heng = drawn.heng;
    b.shu = drawn.shu;
    b.dnum = dnum;
    for (int kind : offered) {
        if (kind == game::kSpecialKind)
            b.special = true;
        else
            b.plainKinds.push_back(kind);
    }
    for (const game::DrawnCell& c : drawn.cells) {
        // A cat that needs nothing is handled as a slot, so it can carry a bonus, and a cell that
        // is not a cat gets need 0.
        const int type = c.type == kCat && c.need == 0 ? kSlot : c.type;
        b.type.push_back(type);
        b.need.push_back(type == kCat ? c.need : 0);
        const bool counted = type == kSlot && (!onlyShown || game::ShowsBonus(false, c.addNum));
        b.bonus.push_back(counted ? c.addNum : 0);
    }
    return b;
}

}  // namespace

int Board::Cats() const {
    return static_cast<int>(std::count(type.begin(), type.end(), kCat));
}

Board PlayedBoard(const game::DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, false);
}

Board ShownBoard(const game::DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, true);
}

}  // namespace balance
