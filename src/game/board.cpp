/*
 * Plays the puzzle on a grid of cell pointers, which lead either into the board's own storage or
 * to cells placed from outside. Drop changes a slot's numbers and its neighbours' bonuses;
 * Evaluate then sums outNum around each cat, so hadNum and the outcome are current only after it
 * has run. Puzzle and Held copy the state out for the reasoner and change nothing.
 */
#include "game/board.h"

#include "game/deduction.h"
#include "game/puzzle_board.h"

namespace game {

bool BoardCell::CountBall() {
    if (Kind() != CellKind::Slot || TypeNum == 0) return false;
    // Kind 2 with addNum 1 and DNum 1 counts (2 + 1) × 2 = 6.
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

Board::Board(const PuzzleBoard& puzzle) {
    Reset(puzzle.heng, puzzle.shu);
    for (int c = 0; c < puzzle.Cells(); ++c) {
        BoardCell& cell = *m_cells[static_cast<std::size_t>(c)];
        cell.SetKind(puzzle.type[c]);
        // A slot has to start at 0, which CountBall reads as no plain ball held.
        cell.TypeNum = puzzle.type[c] == CellKind::Cat ? puzzle.need[c] : 0;
        cell.addNum = puzzle.bonus[c];
        cell.DNum = puzzle.dnum;
    }
}

void Board::Reset(int heng, int shu) {
    m_heng = heng;
    m_shu = shu;
    // m_cells points into this vector, so it gets its full size before any address is taken and
    // must not be resized afterwards. Cells placed from outside leave the grid here and have to be
    // placed again.
    m_own.assign(static_cast<std::size_t>(heng * shu), BoardCell{});
    m_cells.clear();
    for (int y = 1; y <= shu; ++y)
        for (int x = 1; x <= heng; ++x) {
            // Row by row from 1-based coordinates: on a board 5 wide, column 2 of row 3 is (3 - 1)
            // × 5 + (2 - 1) = 11.
            BoardCell& cell = m_own[static_cast<std::size_t>((y - 1) * heng + (x - 1))];
            cell.Onex = x;
            cell.Oney = y;
            cell.board = this;
            m_cells.push_back(&cell);
        }
}

void Board::Place(int x, int y, BoardCell& cell) {
    // The cell is not owned and must outlive its use here. Its Onex and Oney are not set, yet Drop
    // and Evaluate find neighbours through them, so they must already match x and y.
    cell.board = this;
    m_cells[static_cast<std::size_t>((y - 1) * m_heng + (x - 1))] = &cell;
}

BoardCell& Board::At(int x, int y) const {
    return *m_cells[static_cast<std::size_t>((y - 1) * m_heng + (x - 1))];
}

std::vector<BoardCell*> Board::Around(CellKind kind, int x, int y) const {
    std::vector<BoardCell*> out;
    ForEachNeighbour(m_heng, m_shu, x, y, [&](int col, int row) {
        if (BoardCell& cell = At(col, row); cell.Kind() == kind) out.push_back(&cell);
    });
    return out;
}

std::vector<BoardCell*> Board::Drop(BoardCell& cell, int kind) {
    std::vector<BoardCell*> raised;
    if (kind <= 9) {
        cell.TypeNum = kind;
    } else if (kind == kSpecialKind) {
        raised = Around(CellKind::Slot, cell.Onex, cell.Oney);
        for (BoardCell* slot : raised) {
            slot->addNum += kSpecialBonus;
            // A raised slot that holds a ball gains at once: kind 2 with DNum 0 goes from 2 to 3.
            // An empty one just keeps the bonus for a later ball.
            slot->CountBall();
        }
    }
    cell.CountBall();
    cell.ishadball = true;
    return raised;
}

Evaluation Board::Evaluate() {
    Evaluation e;
    bool allExact = true;
    bool over = false;
    for (BoardCell* cat : m_cells) {
        if (cat->Kind() != CellKind::Cat) continue;
        int count = 0;
        for (BoardCell* slot : Around(CellKind::Slot, cat->Onex, cat->Oney)) count += slot->outNum;
        // Read before hadNum is overwritten, so that newlyExact reports a change and not a cat
        // that was exact already.
        const bool wasExact = cat->hadNum == cat->TypeNum;
        cat->hadNum = count;
        switch (cat->Count()) {
            case CatCount::Over:
                over = true;
                break;
            case CatCount::Short:
                allExact = false;
                break;
            case CatCount::Exact:
                if (!wasExact) e.newlyExact = true;
                break;
        }
    }
    // A cat over its need does not clear allExact, so the loss has to be tested first. A board
    // without cats comes out as won.
    e.outcome = over ? Outcome::Lost : allExact ? Outcome::Won : Outcome::Going;
    return e;
}

PuzzleBoard Board::Puzzle(const std::vector<int>& offered) const {
    PuzzleBoard b;
    b.heng = m_heng;
    b.shu = m_shu;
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
    // ishadball decides, not TypeNum, so a slot that took a special ball reports its outNum
    // instead of kNoBall.
    for (const BoardCell* cell : m_cells)
        held.push_back(cell->Kind() == CellKind::Slot && cell->ishadball ? cell->outNum : kNoBall);
    return held;
}

}  // namespace game
