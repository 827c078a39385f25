#pragma once
// Boards built by hand on the real game scene: rows of 'C' (cat), 'S' (slot), 'H' (hole),
// with the cats' needs in reading order, and a picker offering the given kinds.

#include <string>
#include <vector>

#include "game/ball_pos.h"
#include "game/one_c.h"
#include "game/test_game.h"

namespace testing_support {

class BoardTest : public TestGame {
protected:
    void Build(const std::vector<std::string>& rows, const std::vector<int>& needs,
               std::vector<int> kinds = {1, 2, 3, 20}, int getGold = 25, int isDouble = 1);
    game::OneC& Cell(int x, int y);
    void Choose(int kind);
    void Drop(int kind, int x, int y);
    std::string Animation(game::OneC& cat);
    std::vector<std::pair<int, int>> Coordinates(const std::vector<game::OneC*>& cells);
};

}  // namespace testing_support
