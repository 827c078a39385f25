#pragma once
// Models of a player who reasons instead of guessing, on a board as shown. Each open slot next to
// a cat keeps the options a player cannot yet rule out: stay empty, or a plain ball of an offered
// kind. The models, each the one before it and more:
//   OneCat  one cat at a time: an option goes when no filling of that cat's open slots that uses
//           it reaches the cat's need exactly;
//   Subset  also, when one cat's open slots all touch a second cat, the second cat's other open
//           slots must make up the difference of what the two still need;
//   WhatIf  also one step of "what if": an option goes when assuming it makes the Subset model
//           run into a cat that can no longer end exact.
// Special balls are never needed (the hidden balls that set the needs are plain), so the models
// plan with plain balls only; a special ball already dropped counts through the bonuses it raised.
// Every option removed is wrong in every plain win, so a settled slot is safe to play.

#include <optional>
#include <vector>

#include "game/puzzle_board.h"

namespace game {

enum class Reasoning { None = 0, OneCat = 1, Subset = 2, WhatIf = 3 };
constexpr Reasoning kStrongestReasoning = Reasoning::WhatIf;

constexpr int kNoBall = -1;
constexpr unsigned kStaysEmpty = 1u;  // option bit 0; bit k is a plain ball of kind k

struct Deduction {
    std::vector<unsigned> options;  // per cell; 0 for cells that are no open slot next to a cat
    bool contradiction = false;     // no plain win is left

    // Every open slot next to a cat is settled.
    bool Finished() const;
};

// held: per cell the value the ball it holds counts (0 for a special ball), or kNoBall; an empty
// list is a fresh board.
Deduction Deduce(const PuzzleBoard& board, const std::vector<int>& held, Reasoning how);

// One step that follows from what is shown, found by the plainest model that finds one.
struct ForcedDrop {
    int cell = 0;
    int kind = 0;  // 0: the slot must stay empty
    Reasoning by = Reasoning::None;
};
std::optional<ForcedDrop> ForcedStep(const PuzzleBoard& board, const std::vector<int>& held);

// Two cats, as cells, that show a model at work on a fresh board where the model before it stops:
// with the subset rule, the first cat's open slots all touch the second, which settles a slot
// one cat at a time leaves open; with one step of "what if", an option beside the first cat,
// assumed, leaves the second unable to end exact. None for the other models, or when the board
// shows no such pair from the start.
struct CatPair {
    int first = 0, second = 0;
};
std::optional<CatPair> CatsThatShow(const PuzzleBoard& board, Reasoning how);

// Whether a plain win is left on a board with the balls held (as for Deduce); Unknown when the
// search for one ran out of its budget.
enum class WinLeft { Yes, No, Unknown };
WinLeft WinIsLeft(const PuzzleBoard& board, const std::vector<int>& held);

// Some offered plain kind dropped into every slot wins the board as played.
bool FillWins(const PuzzleBoard& played);

}  // namespace game
