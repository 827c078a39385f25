/*
 * Keeps the grid of cells, applies and undoes ball drops, and judges the result. Cells are reached
 * through m_cells, row by row, whether they live in m_own or were put in by Place. Drop changes
 * slots and saves their earlier state for TakeBack, but leaves the cats' counts alone; Evaluate
 * refreshes those and reports the outcome. Puzzle and Held export the layout and the balls in the
 * same cell order.
 */
#include "game/board.h"

#include <algorithm>
#include <utility>

#include "game/deduction.h"
#include "game/puzzle_board.h"

namespace game {

// False means outNum was left as it was: the cell is no slot, or has no plain kind yet.
bool BoardCell::CountBall() {
    if (Kind() != CellKind::Slot || TypeNum == 0) return false;
    outNum = BallValue(TypeNum, addNum, DNum);
    return true;
}

CatCount BoardCell::Count() const {
    if (hadNum > TypeNum) return CatCount::Over;
    return hadNum == TypeNum ? CatCount::Exact : CatCount::Short;
}

Board::Board(int heng, int shu) {
    Reset(heng, shu);
}

Board::Board(const Board& other) {
    *this = other;
}

// The copy owns all its cells, even where the other board points to cells set by Place.
Board& Board::operator=(const Board& other) {
    if (this == &other) return *this;
    Reset(other.m_heng, other.m_shu);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        *m_cells[i] = *other.m_cells[i];
        // The cell assignment also copied the other board's pointer.
        m_cells[i]->board = this;
    }
    m_offered = other.m_offered;
    // Drops can be copied as they are because they refer to cells by index.
    m_drops = other.m_drops;
    return *this;
}

Board::Board(const PuzzleBoard& puzzle) {
    Reset(puzzle.heng, puzzle.shu);
    for (int c = 0; c < puzzle.Cells(); ++c) {
        BoardCell& cell = *m_cells[static_cast<std::size_t>(c)];
        cell.SetKind(puzzle.type[c]);
        // On a cat, TypeNum is the sum it needs; on a slot it is the kind of ball, 0 at the start.
        cell.TypeNum = puzzle.type[c] == CellKind::Cat ? puzzle.need[c] : 0;
        cell.addNum = puzzle.bonus[c];
        cell.DNum = puzzle.dnum;
    }
}

void Board::Reset(int heng, int shu) {
    m_heng = heng;
    m_shu = shu;
    m_drops.clear();
    // Sized before the pointers below are taken; resizing m_own later would leave them dangling.
    m_own.assign(static_cast<std::size_t>(heng * shu), BoardCell{});
    m_cells.clear();
    for (int y = 1; y <= shu; ++y)
        for (int x = 1; x <= heng; ++x) {
            BoardCell& cell = m_own[static_cast<std::size_t>((y - 1) * heng + (x - 1))];
            cell.Onex = x;
            cell.Oney = y;
            cell.board = this;
            m_cells.push_back(&cell);
        }
}

// The board keeps only a pointer, so the cell must outlive its use here. Its Onex and Oney are not
// set and must match x and y, since IndexOf reads them.
void Board::Place(int x, int y, BoardCell& cell) {
    cell.board = this;
    m_cells[static_cast<std::size_t>((y - 1) * m_heng + (x - 1))] = &cell;
    // The saved states may belong to the cell just replaced.
    m_drops.clear();
}

void Board::Offer(std::vector<int> kinds) {
    m_offered = std::move(kinds);
}

int Board::IndexOf(const BoardCell& cell) const {
    return (cell.Oney - 1) * m_heng + (cell.Onex - 1);
}

BoardCell& Board::At(int x, int y) const {
    // Coordinates start at 1: with 4 columns, x 3 and y 2 give index 1 * 4 + 2 = 6.
    return *m_cells[static_cast<std::size_t>((y - 1) * m_heng + (x - 1))];
}

std::vector<BoardCell*> Board::Around(CellKind kind, int x, int y) const {
    std::vector<BoardCell*> out;
    ForEachNeighbour(m_heng, m_shu, x, y, [&](int col, int row) {
        if (BoardCell& cell = At(col, row); cell.Kind() == kind) out.push_back(&cell);
    });
    return out;
}

DropOutcome Board::Drop(BoardCell& cell, int kind) {
    DropOutcome out;
    // An empty list offers the plain kinds and the special one.
    const bool offered = m_offered.empty()
                             ? IsPlainKind(kind) || kind == kSpecialKind
                             : std::find(m_offered.begin(), m_offered.end(), kind) != m_offered.end();
    if (cell.Kind() != CellKind::Slot)
        out.result = DropResult::NotASlot;
    else if (cell.ishadball)
        out.result = DropResult::Full;
    else if (!offered || !(IsPlainKind(kind) || kind == kSpecialKind))
        out.result = DropResult::NotOffered;
    if (!out.Dropped()) return out;

    // Saved before anything changes, with the dropped-on cell first.
    std::vector<Change> changes{{IndexOf(cell), cell}};
    if (IsPlainKind(kind)) {
        cell.TypeNum = kind;
    } else {
        out.raised = Around(CellKind::Slot, cell.Onex, cell.Oney);
        for (BoardCell* slot : out.raised) {
            changes.push_back({IndexOf(*slot), *slot});
            // An empty slot keeps the bonus for a ball dropped later; CountBall updates the slots
            // that already hold a plain one.
            slot->addNum += kSpecialBonus;
            slot->CountBall();
        }
    }
    cell.CountBall();
    cell.ishadball = true;
    m_drops.push_back(std::move(changes));
    return out;
}

std::vector<BoardCell*> Board::TakeBack() {
    if (m_drops.empty()) return {};
    std::vector<BoardCell*> changed;
    for (const Change& change : m_drops.back()) {
        BoardCell& cell = *m_cells[static_cast<std::size_t>(change.index)];
        // The saved state may carry another board's pointer if the drops were copied, so the
        // current one is kept.
        Board* placedOn = cell.board;
        cell = change.before;
        cell.board = placedOn;
        changed.push_back(&cell);
    }
    m_drops.pop_back();
    // The cats still count the ball just removed, and the next Evaluate compares against these
    // counts.
    Recount();
    return changed;
}

void Board::Recount() {
    for (BoardCell* cat : m_cells)
        if (cat->Kind() == CellKind::Cat)
            cat->hadNum = SumAround(m_heng, m_shu, cat->Onex, cat->Oney, [&](int x, int y) {
                const BoardCell& cell = At(x, y);
                return cell.Kind() == CellKind::Slot ? cell.outNum : 0;
            });
}

Evaluation Board::Evaluate() {
    Evaluation e;
    std::vector<bool> wasExact;
    // Must be read before Recount overwrites hadNum. A cat needing 5 that goes from 3 to 5 is
    // newly exact; one already at 5 is not.
    for (BoardCell* cell : m_cells) wasExact.push_back(cell->hadNum == cell->TypeNum);
    Recount();
    bool allExact = true;
    bool over = false;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const BoardCell& cat = *m_cells[i];
        if (cat.Kind() != CellKind::Cat) continue;
        switch (cat.Count()) {
            case CatCount::Over:
                over = true;
                break;
            case CatCount::Short:
                allExact = false;
                break;
            case CatCount::Exact:
                if (!wasExact[i]) e.newlyExact = true;
                break;
        }
    }
    // Over is tested first because it does not clear allExact: needs of 4 and 6 with counts 5 and
    // 6 lose, while counts 4 and 5 go on.
    e.outcome = over ? Outcome::Lost : allExact ? Outcome::Won : Outcome::Going;
    return e;
}

PuzzleBoard Board::Puzzle(const std::vector<int>& offered) const {
    PuzzleBoard b;
    b.heng = m_heng;
    b.shu = m_shu;
    // One value stands for the whole board, so the cells are expected to share the same DNum.
    b.dnum = m_cells.empty() ? 0 : m_cells.front()->DNum;
    b.Offer(offered);
    for (const BoardCell* cell : m_cells) {
        b.type.push_back(cell->Kind());
        b.need.push_back(cell->Kind() == CellKind::Cat ? cell->TypeNum : 0);
        b.bonus.push_back(cell->Kind() == CellKind::Slot ? cell->addNum : 0);
    }
    return b;
}

std::vector<int> Board::Held() const {
    std::vector<int> held;
    for (const BoardCell* cell : m_cells)
        held.push_back(cell->Kind() == CellKind::Slot && cell->ishadball ? cell->outNum : kNoBall);
    return held;
}

}  // namespace game
