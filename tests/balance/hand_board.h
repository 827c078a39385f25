#pragma once
// Boards drawn by hand for the solver's and the deduction models' tests.

#include <string>
#include <vector>

#include "board.h"

namespace balance_test {

// Rows of 'C' (cat), 'S' (slot), '+' (slot with bonus 1), 'H' (hole); needs in reading order.
inline game::PuzzleBoard Make(const std::vector<std::string>& rows, const std::vector<int>& needs,
                              const std::vector<int>& kinds) {
    game::PuzzleBoard b;
    b.heng = static_cast<int>(rows[0].size());
    b.shu = static_cast<int>(rows.size());
    for (int kind : kinds) {
        if (kind == 20)
            b.special = true;
        else
            b.plainKinds.push_back(kind);
    }
    std::size_t next = 0;
    for (const std::string& row : rows)
        for (char c : row) {
            b.type.push_back(c == 'C'   ? balance::CellKind::Cat
                             : c == 'H' ? balance::CellKind::Hole
                                        : balance::CellKind::Slot);
            b.need.push_back(c == 'C' ? needs.at(next++) : 0);
            b.bonus.push_back(c == '+' ? 1 : 0);
        }
    return b;
}

}  // namespace balance_test
