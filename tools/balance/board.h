#pragma once
// The game's names the tool uses for the boards it studies.

#include "game/puzzle_board.h"

namespace balance {

using game::CellKind;
using game::PlayedBoard;
using game::PuzzleBoard;
using game::ShownBoard;

}  // namespace balance
