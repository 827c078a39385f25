/*
 * Answers questions about a board mostly through a Reasoner: it narrows each slot's options from
 * the start position, then reads off what is settled, what is forced next or whether a win
 * remains. FillWins alone drops balls on a real Board and asks for its outcome.
 */
#include "game/deduction.h"

#include <algorithm>
#include <bit>

#include "game/board.h"
#include "game/reasoner.h"

namespace game {

bool Deduction::Finished() const {
    return !contradiction && std::all_of(options.begin(), options.end(),
                                         [](unsigned o) { return o == 0 || Reasoner::Settled(o); });
}

Deduction Deduce(const PuzzleBoard& board, const std::vector<int>& held, Reasoning how) {
    const Reasoner reasoner(board, held);
    Reasoner::Options options = reasoner.Start();
    const bool ok = reasoner.Narrow(options, how);
    return reasoner.Result(options, ok);
}

std::optional<ForcedDrop> ForcedStep(const PuzzleBoard& board, const std::vector<int>& held) {
    const Reasoner reasoner(board, held);
    Reasoner::Options options = reasoner.Start();
    std::optional<ForcedDrop> empty;
    // The options carry over from model to model, so each stronger one continues from what the
    // weaker left. A ball forced by a later model still wins over an empty slot found earlier; the
    // first empty slot is only remembered, and returned when no model forces a ball.
    for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf}) {
        const bool ok = reasoner.Narrow(options, how);
        if (!ok) return std::nullopt;
        const Deduction d = reasoner.Result(options, ok);
        for (int cell = 0; cell < board.Cells(); ++cell) {
            const unsigned o = d.options[static_cast<std::size_t>(cell)];
            if (!Reasoner::Settled(o)) continue;
            // The position of the single bit is the kind: options 0b1000 give kind 3.
            if (o != kStaysEmpty) return ForcedDrop{cell, std::countr_zero(o), how};
            if (!empty) empty = ForcedDrop{cell, 0, how};
        }
    }
    return empty;
}

std::optional<CatPair> CatsThatShow(const PuzzleBoard& board, Reasoning how) {
    const auto cats = Reasoner(board, {}).CatsThatShow(how);
    if (!cats) return std::nullopt;
    return CatPair{cats->first, cats->second};
}

WinLeft WinIsLeft(const PuzzleBoard& board, const std::vector<int>& held) {
    const Reasoner reasoner(board, held);
    long nodes = Reasoner::kSearchBudget;
    if (reasoner.Win(reasoner.Start(), nodes)) return WinLeft::Yes;
    // Win spends the budget through the reference, so a count below zero marks a search cut short.
    return nodes < 0 ? WinLeft::Unknown : WinLeft::No;
}

bool FillWins(const PuzzleBoard& played) {
    for (int kind : played.plainKinds) {
        // Each kind starts from its own copy, so drops of the kind before do not mix in.
        Board board(played);
        for (int y = 1; y <= board.Shu(); ++y)
            for (int x = 1; x <= board.Heng(); ++x)
                if (BoardCell& cell = board.At(x, y); cell.Kind() == CellKind::Slot) board.Drop(cell, kind);
        if (board.Evaluate().outcome == Outcome::Won) return true;
    }
    return false;
}

}  // namespace game
