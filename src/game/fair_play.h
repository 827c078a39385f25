#pragma once
// The deduction models (deduction.h) at play: a player who reasons with one model plays a fresh
// board: deduce; where the model stalls, choose a drop among those still open to it, and deduce
// again. The board is fair to that player when no such choice can lose it on any line of play:
// every position a player reaches who has only made drops that keep a plain win is explored, and
// at every stall on the way each open drop keeps one. (Boards with several wins stall where the
// choice does not matter; those are fair.) Parts of the board that share no open slot play
// apart, and a part's position is explored once however it was reached. Draws nothing from the
// engine's generator.

#include <cstdint>

#include "game/deduction.h"
#include "game/puzzle_board.h"

namespace game {

// Lines that reach more than this many positions (each one deduced, lines that meet counted
// again), or searches for a win past their own budget, count as not fair.
constexpr int kPlayBudget = 6'000;

struct FairPlay {
    bool fair = false;
    bool stops = false;            // some line stalls: the player must choose
    bool firstGuessLoses = false;  // the first stall already offers a drop that loses
    bool overBudget = false;       // the exploration stopped at a budget
};
FairPlay PlayFair(const PuzzleBoard& board, Reasoning how);

// The least model that a fresh board is fair to, or None when even the strongest can lose.
Reasoning NeededReasoning(const PuzzleBoard& board);

// The chance that a player of the model wins a fresh board who, wherever it stalls, picks one of
// the drops open to it evenly at random. Each of `lines` random lines of play multiplies, stall
// by stall, the share of open drops that keep a win, going on with one of those; the mean of
// the lines is the estimate (exact on a board without a stall). The draws are the seed's own.
double WinChance(const PuzzleBoard& board, Reasoning how, std::uint32_t seed, int lines);

}  // namespace game
