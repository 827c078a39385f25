#include "game/fair_play.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/reasoner.h"

namespace game {
namespace {

using Options = Reasoner::Options;
using Drop = Reasoner::Drop;

// Plain wins found so far on one board. One within a position's options proves each option it
// uses there: no "what if" refutes it, and a drop it makes keeps a win.
class KnownWins {
public:
    void Add(const Options& win);
    // Per slot the options that the wins within `options` use.
    Options Covered(const Options& options) const;

private:
    // Options as one bit set of slots per option bit, so a win is checked in a few words.
    using Words = std::vector<std::uint64_t>;
    static Words Pack(const Options& options);
    Words m_wins;  // each win packed, one after the other
};

KnownWins::Words KnownWins::Pack(const Options& options) {
    const std::size_t words = options.size() / 64 + 1;  // never none, so each win takes room
    Words packed(Reasoner::kKinds * words, 0);
    for (std::size_t s = 0; s < options.size(); ++s)
        for (unsigned rest = options[s]; rest; rest &= rest - 1) {
            const auto bit = static_cast<std::size_t>(std::countr_zero(rest));
            packed[bit * words + s / 64] |= std::uint64_t{1} << (s % 64);
        }
    return packed;
}

void KnownWins::Add(const Options& win) {
    const Words packed = Pack(win);
    m_wins.insert(m_wins.end(), packed.begin(), packed.end());
}

Options KnownWins::Covered(const Options& options) const {
    const Words allowed = Pack(options);
    const std::size_t size = allowed.size();
    Words covered(size, 0);
    for (std::size_t w = 0; w + size <= m_wins.size(); w += size) {
        bool within = true;
        for (std::size_t i = 0; i < size && within; ++i) within = (m_wins[w + i] & ~allowed[i]) == 0;
        if (!within) continue;
        for (std::size_t i = 0; i < size; ++i) covered[i] |= m_wins[w + i];
    }
    const std::size_t words = size / Reasoner::kKinds;
    Options out(options.size(), 0);
    for (std::size_t s = 0; s < options.size(); ++s)
        for (std::size_t bit = 0; bit < Reasoner::kKinds; ++bit)
            if (covered[bit * words + s / 64] >> (s % 64) & 1) out[s] |= 1u << bit;
    return out;
}

// Whether a plain win within the options makes the drop: one that `covered` knows, or one searched
// for, then added to `wins` and `covered`. The options are at the fixpoint of `how`.
bool KeepsAWin(const Reasoner& reasoner, const Options& options, Drop drop, Reasoning how, Options& covered,
               KnownWins& wins, long& nodes) {
    const auto [s, option] = drop;
    if (covered[s] & option) return true;
    Options assumed = options;
    assumed[s] = option;
    // Only a fixpoint of the subset rule lets the search start from the one slot.
    auto win = reasoner.Win(std::move(assumed), nodes, how >= Reasoning::Subset ? static_cast<int>(s) : -1);
    if (!win) return false;
    for (std::size_t t = 0; t < covered.size(); ++t) covered[t] |= (*win)[t];
    wins.Add(*win);
    return true;
}

// Every line of play of one model from one board: the positions seen and the budgets left.
struct Lines {
    Reasoning how;
    FairPlay play;
    long nodes;
    int reached = 0;  // positions reached along the lines, lines that meet counted again
    std::unordered_set<std::string> seen;
    KnownWins wins;
};

// Deduce; where the model stalls, every drop still open must keep a win (else a guess can
// lose); then each of them is dropped in turn, and every line goes on from there. Parts of the
// board that share no open slot play on apart, so a part's position is explored once, whatever
// the rest of the board holds and whichever line reached it.
bool PlayFrom(const Reasoner& reasoner, Options options, int changedSlot, Lines& lines) {
    FairPlay& play = lines.play;
    if (++lines.reached > kPlayBudget) {
        play.overBudget = true;
        return false;
    }
    Options covered = lines.wins.Covered(options);
    // Only the part around the changed slot moves; the others were seen before.
    const Reasoner::Scope scope = reasoner.ScopeOf(options, changedSlot);
    if (!reasoner.NarrowIn(options, lines.how, &covered, scope, changedSlot)) return false;
    std::vector<Drop> next;
    for (Reasoner::Part& part : reasoner.Parts(options, scope.cats)) {
        if (!lines.seen.insert(std::move(part.key)).second) continue;
        play.stops = true;
        for (const Drop& drop : part.open) {
            if (!KeepsAWin(reasoner, options, drop, lines.how, covered, lines.wins, lines.nodes)) {
                play.overBudget = lines.nodes < 0;
                play.firstGuessLoses = !play.overBudget && changedSlot < 0;
                return false;
            }
            next.push_back(drop);
        }
    }
    for (const auto& [s, option] : next) {
        Options after = options;
        after[s] = option;
        if (!PlayFrom(reasoner, std::move(after), static_cast<int>(s), lines)) return false;
    }
    return true;
}

FairPlay Play(const Reasoner& reasoner, Reasoning how) {
    Lines lines{how, {}, Reasoner::kSearchBudget, 0, {}, {}};
    const std::optional<Options> witness = reasoner.Win(reasoner.Start(), lines.nodes);
    if (!witness) return lines.play;  // no plain win (found)
    lines.wins.Add(*witness);
    lines.play.fair = PlayFrom(reasoner, reasoner.Start(), -1, lines);
    return lines.play;
}

// One random line of play: the chance of a drop that keeps a win at each stall, multiplied.
double LineChance(const Reasoner& reasoner, Reasoning how, std::mt19937& random, KnownWins& wins) {
    long nodes = Reasoner::kSearchBudget;
    Options options = reasoner.Start();
    if (const std::optional<Options> witness = reasoner.Win(options, nodes))
        wins.Add(*witness);
    else
        return 0;
    double chance = 1;
    for (int changedSlot = -1;;) {
        Options covered = wins.Covered(options);
        if (!reasoner.Narrow(options, how, &covered, changedSlot)) return 0;
        const std::vector<Drop> open = reasoner.OpenDrops(options);
        if (open.empty()) return chance;
        std::vector<Drop> safe;
        for (const Drop& drop : open)
            if (KeepsAWin(reasoner, options, drop, how, covered, wins, nodes)) safe.push_back(drop);
        chance *= static_cast<double>(safe.size()) / static_cast<double>(open.size());
        if (safe.empty()) return 0;
        const auto [s, option] = safe[std::uniform_int_distribution<std::size_t>(0, safe.size() - 1)(random)];
        options[s] = option;
        changedSlot = static_cast<int>(s);
    }
}

}  // namespace

FairPlay PlayFair(const PuzzleBoard& board, Reasoning how) {
    return Play(Reasoner(board, {}), how);
}

double WinChance(const PuzzleBoard& board, Reasoning how, std::uint32_t seed, int lines) {
    const Reasoner reasoner(board, {});
    std::mt19937 random(seed);
    KnownWins wins;
    double sum = 0;
    for (int line = 0; line < lines; ++line) sum += LineChance(reasoner, how, random, wins);
    return lines > 0 ? sum / lines : 0;
}

Reasoning NeededReasoning(const PuzzleBoard& board) {
    const Reasoner reasoner(board, {});
    for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf})
        if (Play(reasoner, how).fair) return how;
    return Reasoning::None;
}

}  // namespace game
