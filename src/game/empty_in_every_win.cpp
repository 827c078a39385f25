/*
 * Decides whether a slot must stay empty by trying to win with a ball forced into it: if no such
 * win exists, the slot is empty in every win. WinSearch lists the slots beside cats with the
 * values each may add, then tries them depth first, cutting a branch once a cat can no longer end
 * exactly on its need. The running totals per cat are shared by all depths, so each level undoes
 * its own changes before returning.
 */
#include "game/empty_in_every_win.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

constexpr long kMaxNodes = 2'000'000;

class WinSearch {
public:
    WinSearch(const PuzzleBoard& board, int filled) : m_board(board), m_sum(board.Cells(), 0) {
        for (int cell = 0; cell < board.Cells(); ++cell) {
            if (board.type[cell] != CellKind::Slot) continue;
            std::vector<int> cats = Cats(cell);
            // A slot beside no cat changes no sum, so it is left out; the tested one stays in
            // regardless.
            if (cats.empty() && cell != filled) continue;
            Slot slot{cell, std::move(cats), {}};
            // Zero means left empty, a choice the tested slot is denied.
            if (cell != filled) slot.values.push_back(0);
            for (int kind : board.plainKinds)
                slot.values.push_back(BallValue(kind, board.bonus[cell], board.dnum));
            m_slots.push_back(std::move(slot));
        }
        m_open.assign(board.Cells(), 0);
        m_most.assign(board.Cells(), 0);
        for (const Slot& s : m_slots)
            for (int cat : s.cats) {
                ++m_open[cat];
                m_most[cat] += *std::max_element(s.values.begin(), s.values.end());
            }
    }

    // 1: a win exists, 0: none, -1: gave up.
    int Run() { return Search(0); }

private:
    struct Slot {
        int cell;
        std::vector<int> cats;
        std::vector<int> values;
    };

    std::vector<int> Cats(int cell) const {
        std::vector<int> out;
        const int x = cell % m_board.heng, y = cell / m_board.heng;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < m_board.heng && ny < m_board.shu &&
                    m_board.type[ny * m_board.heng + nx] == CellKind::Cat)
                    out.push_back(ny * m_board.heng + nx);
            }
        return out;
    }

    // A cat still reachable: not over, and its open slots can still bring it up to its need.
    bool Reachable(int cat) const {
        // With need 5, sum 2 and at most 2 more to come, 4 falls short and the branch is cut.
        return m_sum[cat] <= m_board.need[cat] && m_sum[cat] + m_most[cat] >= m_board.need[cat] &&
               (m_open[cat] > 0 || m_sum[cat] == m_board.need[cat]);
    }

    int Search(std::size_t i) {
        if (++m_nodes > kMaxNodes) return -1;
        if (i == m_slots.size()) {
            for (int cell = 0; cell < m_board.Cells(); ++cell)
                if (m_board.type[cell] == CellKind::Cat && m_sum[cell] != m_board.need[cell]) return 0;
            return 1;
        }
        const Slot& slot = m_slots[i];
        const int most = *std::max_element(slot.values.begin(), slot.values.end());
        // The slot stops counting as open before its value joins the sums, or it would count
        // twice.
        for (int cat : slot.cats) {
            --m_open[cat];
            m_most[cat] -= most;
        }
        int found = 0;
        for (int value : slot.values) {
            bool ok = true;
            // Adds to every cat even after one fails, so the subtraction below matches.
            for (int cat : slot.cats) {
                m_sum[cat] += value;
                ok = ok && Reachable(cat);
            }
            if (ok) found = Search(i + 1);
            for (int cat : slot.cats) m_sum[cat] -= value;
            // Stops on a win and on giving up alike.
            if (found != 0) break;
        }
        for (int cat : slot.cats) {
            ++m_open[cat];
            m_most[cat] += most;
        }
        return found;
    }

    const PuzzleBoard& m_board;
    std::vector<Slot> m_slots;
    std::vector<int> m_sum, m_open, m_most;
    long m_nodes = 0;
};

}  // namespace

bool EmptyInEveryWin(const PuzzleBoard& board, int cell) {
    // Without plain kinds the tested slot would have no values, and the result of max_element
    // could not be dereferenced.
    if (cell < 0 || cell >= board.Cells() || board.type[cell] != CellKind::Slot || board.plainKinds.empty())
        return false;
    return WinSearch(board, cell).Run() == 0;
}

}  // namespace game
