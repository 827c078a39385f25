#pragma once
// The solver's board is the game's puzzle board; these names keep the tool's own spelling.

#include "game/puzzle_board.h"

namespace balance {

using Board = game::PuzzleBoard;
using game::CellKind;
using game::PlayedBoard;
using game::ShownBoard;

}  // namespace balance
