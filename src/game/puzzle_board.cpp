/*
 * Flattens a drawn board into vectors indexed by cell. Both public views go through Build and
 * differ in one thing: whether a slot's bonus that the board does not show is kept or set to 0.
 */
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
    b.Offer(offered);
    for (const DrawnCell& c : drawn.cells) {
        // The kind is settled first because need and bonus below depend on it: a cat with need 0
        // becomes a slot, and its addNum can then count as a bonus.
        const CellKind type = c.type == CellKind::Cat && c.need == 0 ? CellKind::Slot : c.type;
        b.type.push_back(type);
        b.need.push_back(type == CellKind::Cat ? c.need : 0);
        const bool counted =
            type == CellKind::Slot && (!onlyShown || ShowsBonus(/*holdsBall=*/false, c.addNum));
        b.bonus.push_back(counted ? c.addNum : 0);
    }
    return b;
}

}  // namespace

int PuzzleBoard::Cats() const {
    return static_cast<int>(std::count(type.begin(), type.end(), CellKind::Cat));
}

// Adds to what is there; a second call does not replace the first.
void PuzzleBoard::Offer(const std::vector<int>& kinds) {
    for (int kind : kinds) {
        if (kind == kSpecialKind)
            special = true;
        else
            plainKinds.push_back(kind);
    }
}

PuzzleBoard PlayedBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, false);
}

PuzzleBoard ShownBoard(const DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    return Build(drawn, offered, dnum, true);
}

}  // namespace game
