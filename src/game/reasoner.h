#pragma once
// The engine under the deduction models (deduction.h) for one board: its open slots and cats,
// each slot's options as bits, narrowing them with a model, a search for a plain win within
// them, and the parts of the board that share no open slot. The entry points of deduction.h and
// fair_play.h build on it; it knows nothing of players, hints or draws.

#include <bit>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/deduction.h"
#include "game/puzzle_board.h"

namespace game {

class Reasoner {
public:
    using Options = std::vector<unsigned>;          // per open slot, the options left
    using Drop = std::pair<std::size_t, unsigned>;  // a slot and the ball option dropped there
    static constexpr int kKinds = 4;                // option bits: empty, kinds 1, 2, 3
    static constexpr long kSearchBudget = 20'000;   // nodes for one board's searches for a win

    // held: as for Deduce.
    Reasoner(const PuzzleBoard& board, const std::vector<int>& held);

    static bool Settled(unsigned o) { return o != 0 && (o & (o - 1)) == 0; }
    const Options& Start() const { return m_start; }

    // The cats and open slots a narrowing can move: the part of the board around one changed
    // slot (the rest is at the fixpoint already), or the whole board.
    struct Scope {
        std::vector<int> cats, slots;
    };
    Scope ScopeOf(const Options& options, int changedSlot) const;
    // The cats behind a narrowing's last step, as indices into the cats: the pair whose subset
    // rule removed an option (`inner`'s open slots all touch `outer`), or in `outer` the cat that
    // could no longer end exact.
    struct Why {
        int inner = -1, outer = -1;
    };
    // Removes the options the model rules out; false when a cat can no longer end exact.
    // `covered`, when given: per slot the options that plain wins within the options use, which
    // no "what if" can refute. `changedSlot`: the options are at this model's fixpoint but for
    // that one slot.
    bool Narrow(Options& options, Reasoning how, const Options* covered = nullptr, int changedSlot = -1,
                Why* why = nullptr) const;
    // The same within a scope that ScopeOf gave for `changedSlot`.
    bool NarrowIn(Options& options, Reasoning how, const Options* covered, const Scope& scope,
                  int changedSlot, Why* why = nullptr) const;
    Deduction Result(const Options& options, bool ok) const;
    // A plain win that keeps to the options, searched with the Subset model between choices;
    // `nodes` is the budget left, and a search that runs out of it finds nothing.
    // `changedSlot` as for Narrow with the Subset model.
    std::optional<Options> Win(Options options, long& nodes, int changedSlot = -1) const;

    std::vector<Drop> OpenDrops(const Options& options) const;
    // The open slots among those of `cats`, in parts that share no cat with another: per part
    // the drops open there and its position, the options of every slot around its cats.
    struct Part {
        std::vector<Drop> open;
        std::string key;
    };
    std::vector<Part> Parts(const Options& options, std::span<const int> cats) const;

    // Two cats, as cells, that show the model at work on the fresh board where the model before
    // it stops (see CatsThatShow in deduction.h).
    std::optional<std::pair<int, int>> CatsThatShow(Reasoning how) const;

private:
    struct Slot {
        int cell = 0;
        int value[kKinds] = {};  // what each option adds to the cats around it
    };
    struct Cat {
        int cell = 0;
        int rest = 0;            // the need less what the balls held around it count
        std::vector<int> slots;  // open slots around it, as indices into m_slots
    };

    // Each adds to `touched` the cats of the slots it narrowed.
    bool NarrowCats(Options& options, std::vector<int> queue, Why* why) const;
    bool NarrowSubsets(Options& options, const Scope& scope, std::vector<int>& touched, Why* why) const;
    bool WhatIf(Options& options, const Scope& scope, const Options* covered,
                std::vector<int>& touched) const;
    // One sum: the open ones of `slots` must add up to `target` less the settled ones.
    bool Revise(std::span<const int> slots, int target, Options& options, bool& changed) const;
    int SettledValue(int s, unsigned o) const { return m_slots[s].value[std::countr_zero(o)]; }

    std::vector<Slot> m_slots;
    std::vector<Cat> m_cats;
    std::vector<std::vector<int>> m_catsOf;   // per slot, the cats around it
    std::vector<std::vector<int>> m_sharing;  // per cat, the other cats it shares a slot with
    Options m_start;
    int m_cells = 0;
    bool m_broken = false;
};

}  // namespace game
