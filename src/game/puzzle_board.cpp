#include "game/puzzle_board.h"

#include <algorithm>

#include "game/board_rules.h"

namespace game {
namespace {

PuzzleBoard Build(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum, bool onlyShown) {
    PuzzleBoard b;
    b.heng = drawn.heng;
    b.shu = drawn.shu;
    b.dnum = dnum;
    for (int kind : offered) {
        if (kind == kSpecialKind)
            b.special = true;
        else
            b.plainKinds.push_back(kind);
    }
    for (const DrawnCell& c : drawn.cells) {
        const int type = c.type == kCatCell && c.need == 0 ? kSlotCell : c.type;
        b.type.push_back(type);
        b.need.push_back(type == kCatCell ? c.need : 0);
        const bool counted = type == kSlotCell && (!onlyShown || ShowsBonus(false, c.addNum));
        b.bonus.push_back(counted ? c.addNum : 0);
    }
    return b;
}

}  // namespace

int PuzzleBoard::Cats() const {
    return static_cast<int>(std::count(type.begin(), type.end(), kCatCell));
}

PuzzleBoard PlayedBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, false);
}

PuzzleBoard ShownBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, true);
}

}  // namespace game
