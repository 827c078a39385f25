#pragma once
// The solver's board is the game's puzzle board; these names keep the tool's own spelling.

#include "game/puzzle_board.h"

namespace balance {

using Board = game::PuzzleBoard;
using game::PlayedBoard;
using game::ShownBoard;
constexpr int kHole = game::kHoleCell, kSlot = game::kSlotCell, kCat = game::kCatCell;

}  // namespace balance
