#pragma once
// The puzzle's plain rules, shared by the board's components and by the tools that study boards:
// the kinds of cell, which cells touch a cell, what a held ball is worth, and when an empty slot
// shows its bonus. Knows nothing of the scene.

#include <iterator>
#include <string>

namespace game {

// A cell's kind; the scene stores it as its number (OneC's Type).
enum class CellKind { Hole = -1, Slot = 0, Cat = 1 };

// Calls visit(column, row) for every cell that touches (x, y) by a side or a corner on a board of
// heng × shu, in the board's query order: the row above left to right, the left and the right
// neighbour, then the row below left to right.
template <class Visit>
void ForEachNeighbour(int heng, int shu, int x, int y, Visit&& visit) {
    if (y > 1) {
        if (x > 1) visit(x - 1, y - 1);
        visit(x, y - 1);
        if (x < heng) visit(x + 1, y - 1);
    }
    if (x > 1) visit(x - 1, y);
    if (x < heng) visit(x + 1, y);
    if (y < shu) {
        if (x > 1) visit(x - 1, y + 1);
        visit(x, y + 1);
        if (x < heng) visit(x + 1, y + 1);
    }
}

// The ball kinds: the plain ones count their value, the special one raises its neighbours.
inline constexpr int kPlainKinds[] = {1, 2, 3};
inline constexpr int kSpecialKind = 20;
constexpr bool IsPlainKind(int kind) {
    return kind >= kPlainKinds[0] && kind <= kPlainKinds[std::size(kPlainKinds) - 1];
}

// What a special ball adds to the bonus of each slot around it.
constexpr int kSpecialBonus = 1;

// A ball of a plain kind in a slot with bonus addNum and multiplier dnum.
inline int BallValue(int kind, int addNum, int dnum) {
    return (kind + addNum) * (dnum + 1);
}

// What a cat at (x, y) counts: the sum of valueAt(column, row) over the cells around it.
template <class ValueAt>
int SumAround(int heng, int shu, int x, int y, ValueAt&& valueAt) {
    int sum = 0;
    ForEachNeighbour(heng, shu, x, y, [&](int col, int row) { sum += valueAt(col, row); });
    return sum;
}

// An empty slot that a special ball raised shows it, so the board as shown is the board as
// played; once it holds a ball, the ball's value shows instead.
inline bool ShowsBonus(bool holdsBall, int addNum) {
    return !holdsBall && addNum > 0;
}
inline std::string BonusText(int addNum) {
    return "+" + std::to_string(addNum);
}
// The picker names a plain kind by its value and the special kind by what it does ("+1"):
// its kind number is no value it has.
inline std::string PickerLabel(int kind, int specialKind) {
    return kind == specialKind ? BonusText(kSpecialBonus) : std::to_string(kind);
}

}  // namespace game
