/*
 * Works out what each open slot beside a cat can still take if every cat's need is to be met
 * exactly, by striking options that cannot lead there. The constructor lays out cats, slots and
 * their links once; the rest reads that layout and works on a set of options, one bit mask per
 * slot. Narrow repeats its rules, cheapest first, until none strikes anything, and Win adds
 * guessing on top. A false answer from the narrowing methods means a contradiction, and the
 * options passed in may by then be partly narrowed.
 */
#include "game/reasoner.h"

#include <algorithm>
#include <cstdint>

#include "game/board_rules.h"

namespace game {
namespace {

// Sums a cat can still need, one bit each; a larger need is checked only once its slots are all
// settled (it removes no option before).
using Sums = std::uint64_t;
constexpr int kMaxSum = 64;
// Shifting the set adds `by` to every sum in it, and sums past 63 drop out. The bound is needed
// because shifting a 64-bit value by 64 or more is undefined.
Sums Up(Sums sums, int by) {
    return by < kMaxSum ? sums << by : 0;
}
Sums Down(Sums sums, int by) {
    return by < kMaxSum ? sums >> by : 0;
}
constexpr int kMaxAround = 8;              // slots around a cat
constexpr std::size_t kMaxSetSlots = 128;  // open slots the subset rule's sets can hold

}  // namespace

// `held` is either empty, for no balls on the board, or has an entry for each cell with the value
// its ball counts for.
Reasoner::Reasoner(const PuzzleBoard& b, const std::vector<int>& held) : m_cells(b.Cells()) {
    auto heldAt = [&](int cell) { return held.empty() ? kNoBall : held[static_cast<std::size_t>(cell)]; };
    unsigned offered = kStaysEmpty;
    // Bit k of a mask stands for a ball of kind k, so a bit's position is also its index into
    // Slot::value.
    for (int kind : b.plainKinds) offered |= 1u << kind;
    std::vector<int> slotOf(static_cast<std::size_t>(m_cells), -1);
    for (int c = 0; c < m_cells; ++c) {
        if (b.type[c] != CellKind::Cat) continue;
        Cat cat{c, b.need[c], {}};
        ForEachNeighbour(b.heng, b.shu, c % b.heng + 1, c / b.heng + 1, [&](int x, int y) {
            const int o = (y - 1) * b.heng + (x - 1);
            if (b.type[o] != CellKind::Slot) return;
            if (heldAt(o) != kNoBall) {
                // A held ball is paid off the need here and its cell gets no slot entry, so the
                // rules deal with open cells alone.
                cat.rest -= heldAt(o);
                return;
            }
            // A slot is entered when the first cat beside it is met, and later cats reuse its
            // index. A slot with no cat beside it is never entered, as nothing limits it.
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
        // The held balls already exceed this need and no further ball can lower the sum, so
        // NarrowIn refuses the whole board at once.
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
        // Two cats can share several slots and would be listed once for each; sorting brings the
        // repeats together for unique to drop.
        std::sort(m_sharing[c].begin(), m_sharing[c].end());
        m_sharing[c].erase(std::unique(m_sharing[c].begin(), m_sharing[c].end()), m_sharing[c].end());
    }
}

// Strikes the options of `slots` that are in no combination adding up to `target`, without trying
// the combinations one by one. Example: target 4, two open slots that can each add 0, 1 or 3. The
// first slot's 0 would leave 4 to the second, which it cannot add, so 0 goes; 1 and 3 stay because
// 1+3 and 3+1 both fit. The second slot narrows alike.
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
    // The shift is defined because the returns above leave a target of 0 to 63.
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
            // Kept if some sum of the slots before it, plus this value, lands where the slots
            // after it can finish. Both tables come from the options at entry and stay right while
            // slots are narrowed, since a struck option was part of no fitting combination. One
            // pass is therefore enough.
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

// Limits later work to what a change can affect. A settled slot passes nothing on, so cats linked
// only through settled slots are left out; a negative changedSlot takes in the whole board.
Reasoner::Scope Reasoner::ScopeOf(const Options& options, int changedSlot) const {
    Scope scope;
    if (changedSlot < 0) {
        for (std::size_t c = 0; c < m_cats.size(); ++c) scope.cats.push_back(static_cast<int>(c));
        for (std::size_t s = 0; s < options.size(); ++s)
            if (!Settled(options[s])) scope.slots.push_back(static_cast<int>(s));
        return scope;
    }
    // The cats reached from the changed slot's through open slots.
    std::vector<char> seenCat(m_cats.size(), 0), seenSlot(m_slots.size(), 0);
    scope.cats = m_catsOf[changedSlot];
    for (int c : scope.cats) seenCat[c] = 1;
    // Walked by index because the list grows during the loop, which could invalidate iterators.
    for (std::size_t i = 0; i < scope.cats.size(); ++i)
        for (int s : m_cats[scope.cats[i]].slots) {
            if (seenSlot[s] || Settled(options[s])) continue;
            seenSlot[s] = 1;
            scope.slots.push_back(s);
            for (int c : m_catsOf[s])
                if (!seenCat[c]) {
                    seenCat[c] = 1;
                    scope.cats.push_back(c);
                }
        }
    return scope;
}

// To the fixpoint: a cat is looked at again only when a slot of its own lost an option.
bool Reasoner::NarrowCats(Options& options, std::vector<int> queue, Why* why) const {
    std::vector<char> queued(m_cats.size(), 0);
    for (int c : queue) queued[static_cast<std::size_t>(c)] = 1;
    while (!queue.empty()) {
        const int c = queue.back();
        queue.pop_back();
        queued[static_cast<std::size_t>(c)] = 0;
        const Cat& cat = m_cats[static_cast<std::size_t>(c)];
        unsigned before[kMaxAround];
        for (std::size_t i = 0; i < cat.slots.size(); ++i) before[i] = options[cat.slots[i]];
        bool narrowed = false;
        if (!Revise(cat.slots, cat.rest, options, narrowed)) {
            // An inner of -1 marks a failure found from one cat alone, not from a pair.
            if (why) *why = {-1, c};
            return false;
        }
        if (!narrowed) continue;
        // The cats beside a narrowed slot go back in the queue, this one included. The loop ends
        // because options are only ever struck.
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

// When all open slots of cat a also lie beside cat b, b's other open slots must add up to the
// difference of their needs. If a needs 3 from slots 1 and 2, and b needs 5 from slots 1, 2 and 3,
// slot 3 must add 2.
bool Reasoner::NarrowSubsets(Options& options, const Scope& scope, std::vector<int>& touched,
                             Why* why) const {
    if (m_slots.size() > kMaxSetSlots) return true;  // beyond the sets below: left to the cats
    struct Open {
        std::uint64_t set[2] = {};  // open slots, one bit each
        int count = 0, need = 0;    // how many, and what they must still add up to
    };
    std::vector<Open> opens(m_cats.size());  // cats out of the scope keep no open slot here
    for (int c : scope.cats) {
        Open& o = opens[c];
        o.need = m_cats[c].rest;
        for (int s : m_cats[c].slots) {
            if (Settled(options[s])) {
                o.need -= SettledValue(s, options[s]);
            } else {
                // The word is s / 64 and the bit s % 64: slot 70 is bit 6 of the second word.
                o.set[s >> 6] |= std::uint64_t{1} << (s & 63);
                ++o.count;
            }
        }
    }
    for (int a : scope.cats) {
        const Open& inner = opens[a];
        if (inner.count == 0) continue;
        for (int b : m_sharing[a]) {
            const Open& outer = opens[b];
            // The outer set must be strictly larger, since an equal one leaves no slot to narrow.
            // Cats without open slots drop out here too.
            if (outer.count <= inner.count || (inner.set[0] & ~outer.set[0]) ||
                (inner.set[1] & ~outer.set[1]))
                continue;
            int rest[kMaxAround];
            std::size_t n = 0;
            for (int s : m_cats[b].slots)
                if (!Settled(options[s]) && !(inner.set[s >> 6] >> (s & 63) & 1)) rest[n++] = s;
            unsigned before[kMaxAround];
            for (std::size_t i = 0; i < n; ++i) before[i] = options[rest[i]];
            bool narrowed = false;
            const bool ok = Revise({rest, n}, outer.need - inner.need, options, narrowed);
            // Recorded for a narrowing as well as a contradiction, because CatsThatShow wants the
            // pair in either case.
            if (why && (!ok || narrowed)) *why = {a, b};
            if (!ok) return false;
            if (!narrowed) continue;
            // Hands the cats beside the narrowed slots to NarrowIn. The sets and needs gathered
            // above may now be stale, so no further pair is tried on them.
            for (std::size_t i = 0; i < n; ++i)
                if (options[rest[i]] != before[i])
                    touched.insert(touched.end(), m_catsOf[rest[i]].begin(), m_catsOf[rest[i]].end());
            return true;  // the open sets moved; start again from the cats
        }
    }
    return true;
}

// Assumes each option in turn and strikes it if the Subset rules then reach a contradiction. The
// trial runs at Subset, so trials never nest.
bool Reasoner::WhatIf(Options& options, const Scope& scope, const Options* covered,
                      std::vector<int>& touched) const {
    Options assumed;
    for (int s : scope.slots) {
        // The scope was taken before narrowing began, so some of its slots may have been settled
        // since.
        if (Settled(options[s])) continue;
        const unsigned before = options[s];
        for (unsigned rest = before; rest; rest &= rest - 1) {
            // Isolates the lowest set bit: a rest of 6 gives 2, and the loop's step then leaves 4.
            const unsigned option = rest & (~rest + 1);
            // An option used in a known win cannot be refuted, so its trial is saved.
            if (covered && ((*covered)[s] & option)) continue;  // a known win uses it
            assumed = options;
            assumed[s] = option;
            if (Narrow(assumed, Reasoning::Subset, nullptr, s)) continue;
            options[s] &= ~option;
        }
        if (!options[s]) return false;
        if (options[s] != before) touched.insert(touched.end(), m_catsOf[s].begin(), m_catsOf[s].end());
    }
    return true;
}

bool Reasoner::Narrow(Options& options, Reasoning how, const Options* covered, int changedSlot,
                      Why* why) const {
    return NarrowIn(options, how, covered, ScopeOf(options, changedSlot), changedSlot, why);
}

// Each harder rule gets its turn only when the cheaper ones have nothing left to strike, and any
// strike sends the work back to the cats it touched. The scope is not taken anew, because open
// slots can only become fewer.
bool Reasoner::NarrowIn(Options& options, Reasoning how, const Options* covered, const Scope& scope,
                        int changedSlot, Why* why) const {
    if (m_broken) return false;
    std::vector<int> touched = changedSlot >= 0 ? m_catsOf[changedSlot] : scope.cats;
    for (;;) {
        if (how >= Reasoning::OneCat && !NarrowCats(options, std::move(touched), why)) return false;
        // Besides starting a fresh list, this puts the vector just moved from back into a known
        // state.
        touched.clear();
        if (how >= Reasoning::Subset && !NarrowSubsets(options, scope, touched, why)) return false;
        if (!touched.empty()) continue;
        if (how >= Reasoning::WhatIf && !WhatIf(options, scope, covered, touched)) return false;
        if (touched.empty()) return true;
    }
}

// Cells without a slot entry, such as cats and held balls, keep a mask of 0.
Deduction Reasoner::Result(const Options& options, bool ok) const {
    Deduction d;
    d.options.assign(static_cast<std::size_t>(m_cells), 0);
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        d.options[static_cast<std::size_t>(m_slots[s].cell)] = options[s];
    d.contradiction = !ok;
    return d;
}

// Searches depth first for one full set of drops, narrowing after each guess. `nodes` is one
// budget shared by the whole search: no answer with it below 0 means the search was cut short,
// while no answer with it at 0 or more means there is no win from these options.
std::optional<Reasoner::Options> Reasoner::Win(Options options, long& nodes, int changedSlot) const {
    if (--nodes < 0 || !Narrow(options, Reasoning::Subset, nullptr, changedSlot)) return std::nullopt;
    std::size_t pick = options.size();
    // Guessing at the slot with the fewest options keeps the branches few; on a tie the lowest
    // index wins.
    for (std::size_t s = 0; s < options.size(); ++s)
        if (!Settled(options[s]) &&
            (pick == options.size() || std::popcount(options[s]) < std::popcount(options[pick])))
            pick = s;
    // No slot is open, and the narrowing above found no cat's sum wrong, so these options are the
    // win.
    if (pick == options.size()) return options;
    for (unsigned rest = options[pick]; rest; rest &= rest - 1) {
        Options assumed = options;
        assumed[pick] = rest & (~rest + 1);
        if (auto win = Win(std::move(assumed), nodes, static_cast<int>(pick))) return win;
    }
    return std::nullopt;
}

// Lists each ball that could still go into an open slot, one bit per entry; staying empty is not a
// drop and is left out.
std::vector<Reasoner::Drop> Reasoner::OpenDrops(const Options& options) const {
    std::vector<Drop> open;
    for (std::size_t s = 0; s < options.size(); ++s)
        if (!Settled(options[s]))
            for (unsigned rest = options[s] & ~kStaysEmpty; rest; rest &= rest - 1)
                open.push_back({s, rest & (~rest + 1)});
    return open;
}

// Splits the open slots into groups that cannot influence each other, by joining cats in a
// union-find. `cats` must include every cat that shares an open slot with a listed one, as the
// lists from ScopeOf do: an unlisted cat has root 0 and would tie its group to cat 0.
std::vector<Reasoner::Part> Reasoner::Parts(const Options& options, std::span<const int> cats) const {
    // Cats that share an open slot are in one part.
    std::vector<int> root(m_cats.size());
    for (int c : cats) root[c] = c;
    auto find = [&](int c) {
        while (root[c] != c) c = root[c] = root[root[c]];
        return c;
    };
    for (int c : cats)
        for (int s : m_cats[c].slots)
            if (!Settled(options[s]))
                for (int o : m_catsOf[s]) root[find(o)] = find(c);
    std::vector<int> partOf(m_cats.size(), -1);
    std::vector<char> seen(m_slots.size(), 0);
    std::vector<Part> parts;
    std::vector<std::vector<int>> slotsOf;
    for (int c : cats)
        for (int s : m_cats[c].slots) {
            if (seen[s] || Settled(options[s])) continue;
            // A slot lies beside several cats but its drops belong in the part once.
            seen[s] = 1;
            int& part = partOf[find(c)];
            if (part < 0) {
                part = static_cast<int>(parts.size());
                parts.emplace_back();
                slotsOf.emplace_back();
            }
            for (unsigned rest = options[s] & ~kStaysEmpty; rest; rest &= rest - 1)
                parts[part].open.push_back({static_cast<std::size_t>(s), rest & (~rest + 1)});
            // Settled slots around these cats go into the key as well, since their values change
            // what the cats still need.
            for (int o : m_catsOf[s])
                for (int around : m_cats[o].slots) slotsOf[part].push_back(around);
        }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::vector<int>& slots = slotsOf[p];
        // A fixed order makes the key depend on the slots and their options, not on the order the
        // cats were walked in.
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
        for (int around : slots) {
            parts[p].key.push_back(static_cast<char>(around));
            parts[p].key.push_back(static_cast<char>(options[around]));
        }
    }
    return parts;
}

// Finds two cats that illustrate a step the rule `how` can take after the next easier rule has run
// dry. A contradiction found by the easier rule answers nothing.
std::optional<std::pair<int, int>> Reasoner::CatsThatShow(Reasoning how) const {
    if (how != Reasoning::Subset && how != Reasoning::WhatIf) return std::nullopt;
    Options options = m_start;
    if (!Narrow(options, how == Reasoning::Subset ? Reasoning::OneCat : Reasoning::Subset))
        return std::nullopt;
    const Scope all = ScopeOf(options, -1);
    if (how == Reasoning::Subset) {
        std::vector<int> touched;
        Why why;
        // The result is not needed: `why` is filled in whether the pair narrows a slot or
        // contradicts itself.
        NarrowSubsets(options, all, touched, &why);
        if (why.inner < 0) return std::nullopt;
        return std::pair{m_cats[why.inner].cell, m_cats[why.outer].cell};
    }
    // An option beside one cat that, assumed, leaves another unable to end exact.
    for (int s : all.slots)
        for (unsigned rest = options[s]; rest; rest &= rest - 1) {
            Options assumed = options;
            assumed[s] = rest & (~rest + 1);
            Why why;
            if (Narrow(assumed, Reasoning::Subset, nullptr, s, &why) || why.outer < 0) continue;
            // The first cat must lie beside the assumed slot and differ from the one that fails.
            // If the failing cat is the slot's only neighbour, the search moves on to the next
            // option.
            for (int c : m_catsOf[s])
                if (c != why.outer) return std::pair{m_cats[c].cell, m_cats[why.outer].cell};
        }
    return std::nullopt;
}

}  // namespace game
