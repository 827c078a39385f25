#include "game/deduction.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

#include "game/board.h"
#include "game/board_rules.h"

namespace game {
namespace {

// Sums a cat can still need, one bit each; a larger need is checked only once its slots are all
// settled (it removes no option before).
using Sums = std::uint64_t;
constexpr int kMaxSum = 64;
Sums Up(Sums sums, int by) {
    return by < kMaxSum ? sums << by : 0;
}
Sums Down(Sums sums, int by) {
    return by < kMaxSum ? sums >> by : 0;
}
// A single option left, without a bit count (a library call on this target).
bool Single(unsigned o) {
    return o != 0 && (o & (o - 1)) == 0;
}
constexpr int kKinds = 4;                  // option bits: empty, kinds 1, 2, 3
constexpr int kMaxAround = 8;              // slots around a cat
constexpr std::size_t kMaxSetSlots = 128;  // open slots the subset rule's sets can hold
constexpr long kSearchBudget = 20'000;     // nodes for one board's searches for a win

struct Slot {
    int cell = 0;
    int value[kKinds] = {};  // what each option adds to the cats around it
};

struct Cat {
    int rest = 0;            // the need less what the balls held around it count
    std::vector<int> slots;  // open slots around it, as indices into Reasoner::m_slots
};

// One board's slots and cats; options are per slot, so a "what if" copies only them.
class Reasoner {
public:
    Reasoner(const PuzzleBoard& board, const std::vector<int>& held);

    using Options = std::vector<unsigned>;
    const Options& Start() const { return m_start; }
    // Removes the options the model rules out; false when a cat can no longer end exact.
    // `win`, when given, is a plain win within the options, whose choices need no "what if".
    // `changedSlot`: the options are at this model's fixpoint but for that one slot.
    bool Narrow(Options& options, Reasoning how, const Options* win = nullptr, int changedSlot = -1) const;
    Deduction Result(const Options& options, bool ok) const;
    // A plain win that keeps to the options, searched with the Subset model between choices;
    // `nodes` is the budget left, and a search that runs out of it finds nothing.
    std::optional<Options> Win(Options options, long& nodes) const;
    FairPlay Play(Reasoning how) const;

private:
    bool NarrowCats(Options& options, int changedSlot) const;
    bool NarrowSubsets(Options& options, bool& changed) const;
    bool WhatIf(Options& options, bool& changed, const Options* win) const;
    // One sum: the open ones of `slots` must add up to `target` less the settled ones.
    bool Revise(std::span<const int> slots, int target, Options& options, bool& changed) const;
    static bool Settled(unsigned o) { return Single(o); }
    int SettledValue(int s, unsigned o) const { return m_slots[s].value[std::countr_zero(o)]; }

    std::vector<Slot> m_slots;
    std::vector<Cat> m_cats;
    std::vector<std::vector<int>> m_catsOf;   // per slot, the cats around it
    std::vector<std::vector<int>> m_sharing;  // per cat, the other cats it shares a slot with
    Options m_start;
    int m_cells = 0;
    bool m_broken = false;
};

Reasoner::Reasoner(const PuzzleBoard& b, const std::vector<int>& held) : m_cells(b.Cells()) {
    auto heldAt = [&](int cell) { return held.empty() ? kNoBall : held[static_cast<std::size_t>(cell)]; };
    unsigned offered = kStaysEmpty;
    for (int kind : b.plainKinds) offered |= 1u << kind;
    std::vector<int> slotOf(static_cast<std::size_t>(m_cells), -1);
    for (int c = 0; c < m_cells; ++c) {
        if (b.type[c] != CellKind::Cat) continue;
        Cat cat{b.need[c], {}};
        ForEachNeighbour(b.heng, b.shu, c % b.heng + 1, c / b.heng + 1, [&](int x, int y) {
            const int o = (y - 1) * b.heng + (x - 1);
            if (b.type[o] != CellKind::Slot) return;
            if (heldAt(o) != kNoBall) {
                cat.rest -= heldAt(o);
                return;
            }
            if (slotOf[o] < 0) {
                slotOf[o] = static_cast<int>(m_slots.size());
                Slot slot{o, {}};
                for (int kind = 1; kind < kKinds; ++kind)
                    slot.value[kind] = BallValue(kind, b.bonus[o], b.dnum);
                m_slots.push_back(slot);
                m_start.push_back(offered);
            }
            cat.slots.push_back(slotOf[o]);
        });
        if (cat.rest < 0) m_broken = true;
        m_cats.push_back(std::move(cat));
    }
    m_catsOf.resize(m_slots.size());
    for (std::size_t c = 0; c < m_cats.size(); ++c)
        for (int s : m_cats[c].slots) m_catsOf[s].push_back(static_cast<int>(c));
    m_sharing.resize(m_cats.size());
    for (std::size_t c = 0; c < m_cats.size(); ++c) {
        for (int s : m_cats[c].slots)
            for (int o : m_catsOf[s])
                if (o != static_cast<int>(c)) m_sharing[c].push_back(o);
        std::sort(m_sharing[c].begin(), m_sharing[c].end());
        m_sharing[c].erase(std::unique(m_sharing[c].begin(), m_sharing[c].end()), m_sharing[c].end());
    }
}

bool Reasoner::Revise(std::span<const int> slots, int target, Options& options, bool& changed) const {
    int open[kMaxAround];
    std::size_t n = 0;
    for (int s : slots) {
        if (Settled(options[s]))
            target -= SettledValue(s, options[s]);
        else
            open[n++] = s;
    }
    if (target < 0) return false;
    if (n == 0) return target == 0;
    if (target >= kMaxSum) return true;
    // before[i]: sums the first i open slots can make; after[i]: sums from which the open
    // slots i… can still reach the target.
    Sums before[kMaxAround + 1] = {}, after[kMaxAround + 1] = {};
    before[0] = 1;
    for (std::size_t i = 0; i < n; ++i)
        for (unsigned o = options[open[i]]; o; o &= o - 1)
            before[i + 1] |= Up(before[i], m_slots[open[i]].value[std::countr_zero(o)]);
    after[n] = Sums{1} << target;
    for (std::size_t i = n; i-- > 0;)
        for (unsigned o = options[open[i]]; o; o &= o - 1)
            after[i] |= Down(after[i + 1], m_slots[open[i]].value[std::countr_zero(o)]);
    if ((before[n] & after[n]) == 0) return false;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned& o = options[open[i]];
        unsigned kept = 0;
        for (unsigned rest = o; rest; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            if (Up(before[i], m_slots[open[i]].value[bit]) & after[i + 1]) kept |= 1u << bit;
        }
        if (kept != o) {
            o = kept;
            changed = true;
        }
        if (!kept) return false;
    }
    return true;
}

// To the fixpoint: a cat is looked at again only when a slot of its own lost an option. With
// `changedSlot`, the options are at the fixpoint but for that slot, so only its cats start.
bool Reasoner::NarrowCats(Options& options, int changedSlot) const {
    std::vector<int> queue;
    std::vector<char> queued(m_cats.size(), 0);
    if (changedSlot >= 0)
        queue = m_catsOf[static_cast<std::size_t>(changedSlot)];
    else
        for (std::size_t c = 0; c < m_cats.size(); ++c) queue.push_back(static_cast<int>(c));
    for (int c : queue) queued[static_cast<std::size_t>(c)] = 1;
    while (!queue.empty()) {
        const int c = queue.back();
        queue.pop_back();
        queued[static_cast<std::size_t>(c)] = 0;
        const Cat& cat = m_cats[static_cast<std::size_t>(c)];
        unsigned before[kMaxAround];
        for (std::size_t i = 0; i < cat.slots.size(); ++i) before[i] = options[cat.slots[i]];
        bool narrowed = false;
        if (!Revise(cat.slots, cat.rest, options, narrowed)) return false;
        if (!narrowed) continue;
        for (std::size_t i = 0; i < cat.slots.size(); ++i) {
            if (options[cat.slots[i]] == before[i]) continue;
            for (int o : m_catsOf[cat.slots[i]])
                if (!queued[static_cast<std::size_t>(o)]) {
                    queued[static_cast<std::size_t>(o)] = 1;
                    queue.push_back(o);
                }
        }
    }
    return true;
}

bool Reasoner::NarrowSubsets(Options& options, bool& changed) const {
    if (m_slots.size() > kMaxSetSlots) return true;  // beyond the sets below: left to the cats
    struct Open {
        std::uint64_t set[2] = {};  // open slots, one bit each
        int count = 0, need = 0;    // how many, and what they must still add up to
    };
    std::vector<Open> opens(m_cats.size());
    for (std::size_t c = 0; c < m_cats.size(); ++c) {
        Open& o = opens[c];
        o.need = m_cats[c].rest;
        for (int s : m_cats[c].slots) {
            if (Settled(options[s])) {
                o.need -= SettledValue(s, options[s]);
            } else {
                o.set[s >> 6] |= std::uint64_t{1} << (s & 63);
                ++o.count;
            }
        }
    }
    for (std::size_t a = 0; a < m_cats.size(); ++a) {
        const Open& inner = opens[a];
        if (inner.count == 0) continue;
        for (int b : m_sharing[a]) {
            const Open& outer = opens[b];
            if (outer.count <= inner.count || (inner.set[0] & ~outer.set[0]) ||
                (inner.set[1] & ~outer.set[1]))
                continue;
            int rest[kMaxAround];
            std::size_t n = 0;
            for (int s : m_cats[b].slots)
                if (!Settled(options[s]) && !(inner.set[s >> 6] >> (s & 63) & 1)) rest[n++] = s;
            bool narrowed = false;
            if (!Revise({rest, n}, outer.need - inner.need, options, narrowed)) return false;
            if (narrowed) {
                changed = true;
                return true;  // the open sets moved; start again from the cats
            }
        }
    }
    return true;
}

bool Reasoner::WhatIf(Options& options, bool& changed, const Options* win) const {
    for (std::size_t s = 0; s < options.size(); ++s) {
        if (Settled(options[s])) continue;
        for (unsigned rest = options[s]; rest; rest &= rest - 1) {
            const unsigned option = rest & (~rest + 1);
            if (win && (*win)[s] == option) continue;  // a known win uses it: nothing refutes it
            Options assumed = options;
            assumed[s] = option;
            if (Narrow(assumed, Reasoning::Subset, nullptr, static_cast<int>(s))) continue;
            options[s] &= ~option;
            changed = true;
        }
        if (!options[s]) return false;
    }
    return true;
}

bool Reasoner::Narrow(Options& options, Reasoning how, const Options* win, int changedSlot) const {
    if (m_broken) return false;
    for (bool changed = true; changed; changedSlot = -1) {
        changed = false;
        if (how >= Reasoning::OneCat && !NarrowCats(options, changedSlot)) return false;
        if (how >= Reasoning::Subset && !NarrowSubsets(options, changed)) return false;
        if (changed) continue;
        if (how >= Reasoning::WhatIf && !WhatIf(options, changed, win)) return false;
    }
    return true;
}

Deduction Reasoner::Result(const Options& options, bool ok) const {
    Deduction d;
    d.options.assign(static_cast<std::size_t>(m_cells), 0);
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        d.options[static_cast<std::size_t>(m_slots[s].cell)] = options[s];
    d.contradiction = !ok;
    return d;
}

std::optional<Reasoner::Options> Reasoner::Win(Options options, long& nodes) const {
    if (--nodes < 0 || !Narrow(options, Reasoning::Subset)) return std::nullopt;
    std::size_t pick = options.size();
    for (std::size_t s = 0; s < options.size(); ++s)
        if (!Settled(options[s]) &&
            (pick == options.size() || std::popcount(options[s]) < std::popcount(options[pick])))
            pick = s;
    if (pick == options.size()) return options;
    for (unsigned rest = options[pick]; rest; rest &= rest - 1) {
        Options assumed = options;
        assumed[pick] = rest & (~rest + 1);
        if (auto win = Win(std::move(assumed), nodes)) return win;
    }
    return std::nullopt;
}

// Deduce; where the model stalls, every drop still open must keep a win (else a guess can
// lose); then one of them is dropped, as a player would, and deduction goes on.
FairPlay Reasoner::Play(Reasoning how) const {
    FairPlay play;
    Options options = m_start;
    long nodes = kSearchBudget;
    std::optional<Options> witness = Win(options, nodes);
    for (;;) {
        if (!witness) return play;  // no plain win (found)
        if (!Narrow(options, how, &*witness)) return play;
        std::vector<std::pair<std::size_t, unsigned>> open;
        for (std::size_t s = 0; s < options.size(); ++s)
            if (!Settled(options[s]))
                for (unsigned rest = options[s] & ~kStaysEmpty; rest; rest &= rest - 1)
                    open.push_back({s, rest & (~rest + 1)});
        if (open.empty()) {
            play.fair = true;
            return play;
        }
        ++play.stalls;
        for (const auto& [s, option] : open) {
            if ((*witness)[s] == option) continue;  // the win found already drops it
            Options assumed = options;
            assumed[s] = option;
            if (!Win(std::move(assumed), nodes)) {
                play.firstGuessLoses = play.stalls == 1;
                return play;
            }
        }
        // Drop what the known win drops there, so it stays a win.
        const std::size_t s = open.front().first;
        options[s] = (*witness)[s] != kStaysEmpty ? (*witness)[s] : open.front().second;
        if (options[s] != (*witness)[s]) witness = Win(options, nodes);
    }
}

}  // namespace

bool Deduction::Finished() const {
    return !contradiction &&
           std::all_of(options.begin(), options.end(), [](unsigned o) { return o == 0 || Single(o); });
}

Deduction Deduce(const PuzzleBoard& board, const std::vector<int>& held, Reasoning how) {
    const Reasoner reasoner(board, held);
    Reasoner::Options options = reasoner.Start();
    const bool ok = reasoner.Narrow(options, how);
    return reasoner.Result(options, ok);
}

FairPlay PlayFair(const PuzzleBoard& board, Reasoning how) {
    return Reasoner(board, {}).Play(how);
}

Reasoning NeededReasoning(const PuzzleBoard& board) {
    const Reasoner reasoner(board, {});
    for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf})
        if (reasoner.Play(how).fair) return how;
    return Reasoning::None;
}

std::optional<ForcedDrop> ForcedStep(const PuzzleBoard& board, const std::vector<int>& held) {
    const Reasoner reasoner(board, held);
    Reasoner::Options options = reasoner.Start();
    std::optional<ForcedDrop> empty;
    for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf}) {
        if (!reasoner.Narrow(options, how)) return std::nullopt;
        const Deduction d = reasoner.Result(options, true);
        for (int cell = 0; cell < board.Cells(); ++cell) {
            const unsigned o = d.options[static_cast<std::size_t>(cell)];
            if (!Single(o)) continue;
            if (o != kStaysEmpty) return ForcedDrop{cell, std::countr_zero(o), how};
            if (!empty) empty = ForcedDrop{cell, 0, how};
        }
    }
    return empty;
}

bool FillWins(const PuzzleBoard& played) {
    for (int kind : played.plainKinds) {
        Board board(played);
        for (int y = 1; y <= board.Shu(); ++y)
            for (int x = 1; x <= board.Heng(); ++x)
                if (BoardCell& cell = board.At(x, y); cell.Kind() == CellKind::Slot) board.Drop(cell, kind);
        if (board.Evaluate().outcome == Outcome::Won) return true;
    }
    return false;
}

}  // namespace game
