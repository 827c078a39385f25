#pragma once
// The board in play: its cells' kinds, needs, bonuses and balls, the drop rule and the evaluation
// (each cat over, exact or short of its need; the board won, lost or going on). Plain C++: the
// scene's cells (OneC) are BoardCells placed on the controller's board, and a test or a tool
// plays a board of its own cells. Shows nothing and plays no sound.

#include <vector>

#include "game/board_rules.h"

namespace game {

class Board;
struct PuzzleBoard;

// A cat's count against its need; OneC::updateCatSelf returns it.
enum class CatCount { Over = -1, Short = 0, Exact = 1 };

// One cell's numbers, under the names the scene stores them by.
struct BoardCell {
    int Onex = 0;     // column, from 1
    int Oney = 0;     // row, from 1; row 1 is the top
    int Type = 0;     // a CellKind's number
    int TypeNum = 0;  // slot: the held ball's kind (0: none, or the special kind); cat: its need
    int hadNum = 0;   // cat: the value of the balls around it, as last counted
    bool ishadball = false;
    int addNum = 0;          // added to the kind of a ball held here
    int DNum = 0;            // the multiplier: a ball counts (kind + addNum) × (DNum + 1)
    int outNum = 0;          // slot: what its ball counts
    Board* board = nullptr;  // the board it is placed on

    CellKind Kind() const { return static_cast<CellKind>(Type); }
    void SetKind(CellKind kind) { Type = static_cast<int>(kind); }
    // A slot holding a plain ball counts its value into outNum; false for any other cell.
    bool CountBall();
    CatCount Count() const;
};

enum class Outcome { Going, Won, Lost };

// What the drop rule made of a drop: done, or refused with nothing changed.
enum class DropResult { Dropped, NotASlot, Full, NotOffered };

struct DropOutcome {
    DropResult result = DropResult::Dropped;
    std::vector<BoardCell*> raised;  // the slots a special ball raised
    bool Dropped() const { return result == DropResult::Dropped; }
};

struct Evaluation {
    Outcome outcome = Outcome::Going;
    bool newlyExact = false;  // a cat that was not exact before this count is now
};

class Board {
public:
    Board() = default;
    // A board of its own cells, every one an empty slot.
    Board(int heng, int shu);
    // A board of its own cells as a reasoner's board describes them, no ball dropped yet.
    explicit Board(const PuzzleBoard& puzzle);
    // A copy is a board of its own cells holding the same numbers, and the same drops to take back.
    Board(const Board& other);
    Board& operator=(const Board& other);

    // Back to a board of its own cells, every one an empty slot.
    void Reset(int heng, int shu);
    // Places an outside cell (a scene's cell) at column x, row y, in place of the board's own.
    void Place(int x, int y, BoardCell& cell);
    // The kinds the picker offers; until set, every plain kind and the special kind.
    void Offer(std::vector<int> kinds);

    int Heng() const { return m_heng; }
    int Shu() const { return m_shu; }
    BoardCell& At(int x, int y) const;
    // The cells of `kind` touching (x, y), in the board's query order (ForEachNeighbour).
    std::vector<BoardCell*> Around(CellKind kind, int x, int y) const;

    // The drop rule: a ball of `kind` into `cell`. A plain kind is held and counted; the special
    // kind counts nothing and raises the bonus of the slots around it, which count again. A cat,
    // a hole, a slot that holds a ball or a kind not offered is refused, changing nothing.
    DropOutcome Drop(BoardCell& cell, int kind);
    // Undoes the last drop not yet taken back: the ball, the bonuses it raised, every count.
    // Answers the cells whose ball or bonus changed (none when no drop is left).
    std::vector<BoardCell*> TakeBack();
    // Every cat recounts the balls around it: one over its need loses, every cat exact wins.
    Evaluation Evaluate();

    // The board as a reasoner sees it now, with the picker's kinds, and per cell what the ball it
    // holds counts (kNoBall where none).
    PuzzleBoard Puzzle(const std::vector<int>& offered) const;
    std::vector<int> Held() const;

private:
    struct Change {
        int index;         // of the cell in m_cells
        BoardCell before;  // its numbers before the drop
    };
    int IndexOf(const BoardCell& cell) const;
    void Recount();

    int m_heng = 0;
    int m_shu = 0;
    std::vector<BoardCell> m_own;
    std::vector<BoardCell*> m_cells;  // row by row from the top
    std::vector<int> m_offered;
    std::vector<std::vector<Change>> m_drops;  // each drop's changed cells, the last one last
};

}  // namespace game
