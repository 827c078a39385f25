#include "solver.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <unordered_map>

#include "game/board_rules.h"

namespace balance {
namespace {

constexpr int kUnset = -1;
constexpr int kNoLimit = 1 << 30;

// Cells whose contents can change a cat's count: slots next to a cat (a plain ball there counts)
// and, when the special kind is offered, slots next to those (a special ball there raises them).
struct Var {
    int cell = 0;
    bool nearCat = false;
    std::vector<int> domain;  // 0 for no ball, then the kinds that may go here
    std::vector<int> around;  // neighbouring variables
    std::vector<int> cats;    // cats whose bounds this variable's value changes
};

struct Cat {
    int need = 0;
    std::vector<int> slots;  // neighbouring variables
    std::vector<int> scope;  // every variable its count depends on: its slots, and with special balls theirs
};

struct Part {
    std::vector<int> vars, cats;
};

// One board's search over its parts, one part at a time, with a budget of nodes for the board.
class Solver {
public:
    Solver(const PuzzleBoard& board, long budget, int forcedCell = kUnset, int forcedKind = 0);

    struct Result {
        int fewest = kNoLimit;  // fewest drops that complete the part from here
        int plans = 0;          // winning plans from here, counted up to 2
    };

    const std::vector<Part>& Parts() const { return m_parts; }
    bool Forceable() const { return m_forcedVar != kUnset || m_forcedCell == kUnset; }
    Result Solve(const Part& part);
    // Stops at the first win, remembering only the states that failed: its nodes measure how
    // much a solver must try before a win turns up.
    bool FirstWin(const Part& part);
    // After Solve: a plan with the fewest drops, as (cell, kind).
    std::vector<std::pair<int, int>> Plan();

    long nodes = 0;
    bool capped = false;

private:
    Result Visit(std::size_t i);
    bool VisitFirst(std::size_t i);
    std::string Key(std::size_t i) const;
    void Order(const Part& part);
    bool Holds(const Cat& cat) const;
    bool Fits(int v) const;
    void Assign(int v, int kind);
    void Unassign(int v);
    static bool Plain(int kind) { return kind > 0 && kind != game::kSpecialKind; }
    bool MayBeSpecial(int v) const {
        return !m_vars[v].domain.empty() && m_vars[v].domain.back() == game::kSpecialKind;
    }

    long m_budget;
    const PuzzleBoard& m_b;
    int m_forcedCell, m_forcedVar = kUnset;
    std::vector<Var> m_vars;
    std::vector<Cat> m_cats;
    std::vector<Part> m_parts;
    std::vector<int> m_value, m_specials, m_openSpecials, m_maxPlain, m_plainAround, m_openPlainAround;

    // The part being solved: its variables in board order, and per step what its state holds.
    std::vector<int> m_order;
    std::vector<std::vector<int>> m_openCats, m_doneEdge, m_openEdge;
    std::unordered_map<std::string, Result> m_memo;
};

Solver::Solver(const PuzzleBoard& b, long budget, int forcedCell, int forcedKind)
    : m_budget(budget), m_b(b), m_forcedCell(forcedCell) {
    const int n = b.Cells();
    auto around = [&](int cell, auto&& visit) {
        game::ForEachNeighbour(b.heng, b.shu, cell % b.heng + 1, cell / b.heng + 1,
                               [&](int x, int y) { visit((y - 1) * b.heng + (x - 1)); });
    };
    std::vector<int> varOf(static_cast<std::size_t>(n), kUnset), catOf(static_cast<std::size_t>(n), kUnset);
    for (int c = 0; c < n; ++c) {
        if (b.type[c] != CellKind::Slot) continue;
        bool nearCat = false;
        around(c, [&](int o) { nearCat = nearCat || b.type[o] == CellKind::Cat; });
        if (!nearCat) continue;
        varOf[c] = static_cast<int>(m_vars.size());
        m_vars.push_back({c, true, {}, {}, {}});
    }
    if (b.special) {
        for (int c = 0; c < n; ++c) {
            if (b.type[c] != CellKind::Slot || varOf[c] != kUnset) continue;
            bool nearSlot = false;
            around(c,
                   [&](int o) { nearSlot = nearSlot || (varOf[o] != kUnset && m_vars[varOf[o]].nearCat); });
            if (!nearSlot) continue;
            varOf[c] = static_cast<int>(m_vars.size());
            m_vars.push_back({c, false, {}, {}, {}});
        }
    }
    for (int c = 0; c < n; ++c) {
        if (b.type[c] != CellKind::Cat) continue;
        catOf[c] = static_cast<int>(m_cats.size());
        Cat cat{b.need[c], {}, {}};
        around(c, [&](int o) {
            if (varOf[o] != kUnset) cat.slots.push_back(varOf[o]);
        });
        m_cats.push_back(std::move(cat));
    }

    for (int v = 0; v < static_cast<int>(m_vars.size()); ++v) {
        Var& var = m_vars[v];
        var.domain = {0};
        if (var.nearCat) var.domain.insert(var.domain.end(), b.plainKinds.begin(), b.plainKinds.end());
        if (b.special) var.domain.push_back(game::kSpecialKind);
        if (var.cell == forcedCell) {
            m_forcedVar = v;
            var.domain = std::find(var.domain.begin(), var.domain.end(), forcedKind) != var.domain.end()
                             ? std::vector<int>{forcedKind}
                             : std::vector<int>{};
        }
        around(var.cell, [&](int o) {
            if (varOf[o] != kUnset) var.around.push_back(varOf[o]);
        });
    }
    for (int v = 0; v < static_cast<int>(m_vars.size()); ++v) {
        Var& var = m_vars[v];
        auto catsNear = [&](int cell) {
            around(cell, [&](int o) {
                if (catOf[o] != kUnset) var.cats.push_back(catOf[o]);
            });
        };
        if (var.nearCat) catsNear(var.cell);
        if (b.special)
            for (int a : var.around)
                if (m_vars[a].nearCat) catsNear(m_vars[a].cell);
        std::sort(var.cats.begin(), var.cats.end());
        var.cats.erase(std::unique(var.cats.begin(), var.cats.end()), var.cats.end());
    }

    // Parts: variables joined through the cats they change.
    const int vars = static_cast<int>(m_vars.size());
    std::vector<int> root(static_cast<std::size_t>(vars + static_cast<int>(m_cats.size())));
    std::iota(root.begin(), root.end(), 0);
    std::function<int(int)> find = [&](int i) { return root[i] == i ? i : root[i] = find(root[i]); };
    for (int v = 0; v < vars; ++v)
        for (int c : m_vars[v].cats) root[find(v)] = find(vars + c);
    std::vector<int> partOf(root.size(), kUnset);
    auto partFor = [&](int i) {
        int& p = partOf[find(i)];
        if (p == kUnset) {
            p = static_cast<int>(m_parts.size());
            m_parts.emplace_back();
        }
        return p;
    };
    for (int c = 0; c < static_cast<int>(m_cats.size()); ++c) m_parts[partFor(vars + c)].cats.push_back(c);
    for (int v = 0; v < vars; ++v) m_parts[partFor(v)].vars.push_back(v);

    m_value.assign(m_vars.size(), kUnset);
    m_specials.assign(m_vars.size(), 0);
    m_openSpecials.assign(m_vars.size(), 0);
    m_maxPlain.assign(m_vars.size(), 0);
    for (Cat& cat : m_cats) {
        if (b.special)
            for (int s : cat.slots)
                for (int a : m_vars[s].around)
                    if (std::find(cat.slots.begin(), cat.slots.end(), a) == cat.slots.end())
                        cat.scope.push_back(a);
        std::sort(cat.scope.begin(), cat.scope.end());
        cat.scope.erase(std::unique(cat.scope.begin(), cat.scope.end()), cat.scope.end());
        cat.scope.insert(cat.scope.end(), cat.slots.begin(), cat.slots.end());
    }
    m_plainAround.assign(m_vars.size(), 0);
    m_openPlainAround.assign(m_vars.size(), 0);
    for (int v = 0; v < vars; ++v)
        for (int kind : m_vars[v].domain)
            if (kind != game::kSpecialKind) m_maxPlain[v] = std::max(m_maxPlain[v], kind);
    for (int v = 0; v < vars; ++v)
        for (int a : m_vars[v].around) {
            if (MayBeSpecial(a)) ++m_openSpecials[v];
            if (m_maxPlain[a] > 0) ++m_openPlainAround[v];
        }
}

// A cat can still end exact: what it has is not over, and what it could get reaches its need.
bool Solver::Holds(const Cat& cat) const {
    int lo = 0, hi = 0;
    for (int s : cat.slots) {
        const int v = m_value[s], base = m_b.bonus[m_vars[s].cell] + m_specials[s];
        if (Plain(v)) {
            lo += game::BallValue(v, base, m_b.dnum);
            hi += game::BallValue(v, base + m_openSpecials[s], m_b.dnum);
        } else if (v == kUnset && m_maxPlain[s] > 0) {
            hi += game::BallValue(m_maxPlain[s], base + m_openSpecials[s], m_b.dnum);
        }
    }
    return lo <= cat.need && cat.need <= hi;
}

// Right after v was set: every cat it touches can still end exact, and every special ball
// around can still raise a plain ball (one that raises none is a wasted drop, left out).
bool Solver::Fits(int v) const {
    for (int c : m_vars[v].cats)
        if (!Holds(m_cats[c])) return false;
    auto wasted = [&](int t) {
        return m_value[t] == game::kSpecialKind && m_plainAround[t] == 0 && m_openPlainAround[t] == 0;
    };
    if (wasted(v)) return false;
    for (int a : m_vars[v].around)
        if (wasted(a)) return false;
    return true;
}

void Solver::Assign(int v, int kind) {
    m_value[v] = kind;
    const bool special = MayBeSpecial(v), plain = m_maxPlain[v] > 0;
    for (int a : m_vars[v].around) {
        if (special) --m_openSpecials[a];
        if (kind == game::kSpecialKind) ++m_specials[a];
        if (plain) --m_openPlainAround[a];
        if (Plain(kind)) ++m_plainAround[a];
    }
}

void Solver::Unassign(int v) {
    const int kind = m_value[v];
    const bool special = MayBeSpecial(v), plain = m_maxPlain[v] > 0;
    for (int a : m_vars[v].around) {
        if (special) ++m_openSpecials[a];
        if (kind == game::kSpecialKind) --m_specials[a];
        if (plain) ++m_openPlainAround[a];
        if (Plain(kind)) --m_plainAround[a];
    }
    m_value[v] = kUnset;
}

// Board order, so each cat is settled soon after the sweep passes it. What the rest of the
// sweep can still change is the open cats' counts and the edge between set and unset cells,
// so equal edges are solved once.
void Solver::Order(const Part& part) {
    m_order = part.vars;
    std::sort(m_order.begin(), m_order.end(), [&](int a, int b) { return m_vars[a].cell < m_vars[b].cell; });
    std::vector<int> pos(m_vars.size(), kUnset);
    for (std::size_t i = 0; i < m_order.size(); ++i) pos[m_order[i]] = static_cast<int>(i);
    const std::size_t n = m_order.size();
    m_openCats.assign(n + 1, {});
    m_doneEdge.assign(n + 1, {});
    m_openEdge.assign(n + 1, {});
    for (std::size_t i = 0; i <= n; ++i) {
        const int at = static_cast<int>(i);
        for (int c : part.cats) {
            bool before = false, after = false;
            for (int v : m_cats[c].scope) (pos[v] < at ? before : after) = true;
            if (before && after) m_openCats[i].push_back(c);
        }
        for (int v : m_order) {
            bool before = false, after = false;
            for (int a : m_vars[v].around) (pos[a] < at ? before : after) = true;
            if (pos[v] < at && after) m_doneEdge[i].push_back(v);
            if (pos[v] >= at && before) m_openEdge[i].push_back(v);
        }
    }
    m_memo.clear();
}

std::string Solver::Key(std::size_t i) const {
    std::string key(reinterpret_cast<const char*>(&i), sizeof i);
    for (int c : m_openCats[i]) {
        int lo = 0;
        for (int s : m_cats[c].slots)
            if (Plain(m_value[s]))
                lo += game::BallValue(m_value[s], m_b.bonus[m_vars[s].cell] + m_specials[s], m_b.dnum);
        key += static_cast<char>(lo & 0xff);
        key += static_cast<char>(lo >> 8);
    }
    if (!m_b.special) return key;  // without special balls the counts are all that is left
    for (int v : m_doneEdge[i]) {
        const int kind = m_value[v];
        key += static_cast<char>(Plain(kind)                  ? 1
                                 : kind == game::kSpecialKind ? (m_plainAround[v] ? 2 : 3)
                                                              : 0);
    }
    for (int v : m_openEdge[i]) key += static_cast<char>(m_specials[v]);
    return key;
}

Solver::Result Solver::Visit(std::size_t i) {
    if (i == m_order.size()) return {0, 1};
    std::string key = Key(i);
    if (auto hit = m_memo.find(key); hit != m_memo.end()) return hit->second;
    Result r;
    const int v = m_order[i];
    for (int kind : m_vars[v].domain) {
        if (++nodes > m_budget) capped = true;
        if (capped) return {};
        Assign(v, kind);
        if (Fits(v)) {
            const Result child = Visit(i + 1);
            if (child.plans > 0) {
                r.plans = std::min(2, r.plans + child.plans);
                r.fewest = std::min(r.fewest, child.fewest + (kind != 0));
            }
        }
        Unassign(v);
    }
    if (!capped) m_memo.emplace(std::move(key), r);
    return r;
}

bool Solver::VisitFirst(std::size_t i) {
    if (i == m_order.size()) return true;
    std::string key = Key(i);
    if (m_memo.contains(key)) return false;
    const int v = m_order[i];
    for (int kind : m_vars[v].domain) {
        if (++nodes > m_budget) capped = true;
        if (capped) return false;
        Assign(v, kind);
        const bool won = Fits(v) && VisitFirst(i + 1);
        Unassign(v);
        if (won) return true;
    }
    if (!capped) m_memo.emplace(std::move(key), Result{});
    return false;
}

bool Solver::FirstWin(const Part& part) {
    Order(part);
    return VisitFirst(0);
}

Solver::Result Solver::Solve(const Part& part) {
    Order(part);
    return Visit(0);
}

std::vector<std::pair<int, int>> Solver::Plan() {
    std::vector<std::pair<int, int>> plan;
    std::size_t set = 0;
    for (; set < m_order.size(); ++set) {
        const int v = m_order[set];
        int bestKind = kUnset, bestDrops = kNoLimit;
        for (int kind : m_vars[v].domain) {
            Assign(v, kind);
            if (Fits(v)) {
                const Result child = Visit(set + 1);
                if (child.plans > 0 && child.fewest + (kind != 0) < bestDrops) {
                    bestDrops = child.fewest + (kind != 0);
                    bestKind = kind;
                }
            }
            Unassign(v);
        }
        if (bestKind == kUnset) break;
        Assign(v, bestKind);
        if (bestKind != 0) plan.push_back({m_vars[v].cell, bestKind});
    }
    while (set > 0) Unassign(m_order[--set]);
    return plan;
}

// A board without a cat shown is won by the first drop anywhere.
int FirstFreeSlot(const PuzzleBoard& b) {
    for (int c = 0; c < b.Cells(); ++c)
        if (b.type[c] == CellKind::Slot) return c;
    return kUnset;
}

int FirstKind(const PuzzleBoard& b) {
    return b.plainKinds.empty() ? game::kSpecialKind : b.plainKinds.front();
}

bool CanMove(const PuzzleBoard& b) {
    return FirstFreeSlot(b) != kUnset && (!b.plainKinds.empty() || b.special);
}

constexpr long kPlainBudget = 4'000'000, kSpecialBudget = 100'000;  // nodes per board

struct Summary {
    int plans = 1;  // up to 2
    int fewest = 0;
    long nodes = 0;
    bool capped = false;
};

Summary SolveParts(const PuzzleBoard& board, long budget) {
    Solver s(board, budget);
    Summary out;
    for (const Part& part : s.Parts()) {
        const Solver::Result r = s.Solve(part);
        if (s.capped) break;
        out.plans = std::min(2, out.plans * r.plans);
        out.fewest += r.plans > 0 ? r.fewest : 0;
    }
    out.nodes = s.nodes;
    out.capped = s.capped;
    if (out.capped) out.plans = 0;
    return out;
}

}  // namespace

Facts Solve(const PuzzleBoard& board) {
    Facts facts;
    if (board.Cats() == 0) {
        facts.winnable = CanMove(board);
        facts.fewestDrops = 1;
        return facts;
    }
    // Plain kinds alone win every board whose hidden balls the picker offers; the search for
    // a first win with them is the difficulty figure, and their fewest drops the drops figure. Special balls
    // only add plans, and searching them takes far longer, so they are searched where they decide whether the
    // plan is the only one.
    PuzzleBoard plain = board;
    plain.special = false;
    Solver first(plain, kPlainBudget);
    for (const Part& part : first.Parts()) first.FirstWin(part);
    const Summary plainOnly = SolveParts(plain, kPlainBudget);
    facts.nodes = first.nodes;
    facts.winnable = plainOnly.plans > 0;
    facts.unique = plainOnly.plans == 1;
    facts.fewestDrops = plainOnly.fewest;
    facts.capped = first.capped || plainOnly.capped;
    // Special balls decide where plain kinds give no plan or only one: they may win a board
    // plain kinds cannot, or give the one plan company.
    if (board.special && plainOnly.plans < 2) {
        const Summary all = SolveParts(board, kSpecialBudget);
        facts.capped = facts.capped || all.capped;
        if (!all.capped) {
            facts.winnable = all.plans > 0;
            facts.unique = all.plans == 1;
            facts.fewestDrops = all.fewest;
        } else {
            facts.unique = false;
        }
    }
    return facts;
}

bool WinsWith(const PuzzleBoard& board, int cell, int kind) {
    auto within = [&](const PuzzleBoard& b, long budget) {
        Solver s(b, budget, cell, kind);
        if (!s.Forceable()) return false;
        for (const Part& part : s.Parts())
            if (s.Solve(part).plans == 0) return false;
        return !s.capped;
    };
    PuzzleBoard plain = board;
    plain.special = false;
    return within(plain, kPlainBudget) || (board.special && within(board, kSpecialBudget));
}

std::vector<std::pair<int, int>> WinningPlan(const PuzzleBoard& board) {
    if (board.Cats() == 0) {
        if (!CanMove(board)) return {};
        return {{FirstFreeSlot(board), FirstKind(board)}};
    }
    // With every kind when that search ends in time, else with the plain kinds.
    auto plan = [](const PuzzleBoard& b, long budget) {
        Solver s(b, budget);
        std::vector<std::pair<int, int>> drops;
        for (const Part& part : s.Parts()) {
            if (s.Solve(part).plans == 0 || s.capped) return std::vector<std::pair<int, int>>{};
            const auto more = s.Plan();
            drops.insert(drops.end(), more.begin(), more.end());
        }
        return drops;
    };
    if (auto drops = plan(board, kSpecialBudget); !drops.empty()) return drops;
    PuzzleBoard plain = board;
    plain.special = false;
    return plan(plain, kPlainBudget);
}

}  // namespace balance
