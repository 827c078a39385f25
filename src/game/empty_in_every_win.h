#pragma once
// Whether a slot of a board stays empty in every plain win: the slot a teaching card can show as
// one that must stay empty, whatever else the player does. An exact search over the open slots
// next to cats; it knows nothing of the scene.

#include "game/puzzle_board.h"

namespace game {

// False also when the search gives up on a board too big to settle quickly.
bool EmptyInEveryWin(const PuzzleBoard& board, int cell);

}  // namespace game
