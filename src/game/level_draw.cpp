/*
 * Turns a level's probabilities into a finished board in three passes over one DrawnBoard. The
 * first gives each cell a kind and notes ball cells and cats by index, the second hides a ball in
 * each ball cell and raises the cats beside special ones, and the third sums the cats' needs from
 * the plain balls around them. The passes stay apart because a neighbour may come later in row
 * order than the cell that looks at it. BackType makes the choice in both random passes.
 */
#include "game/level_draw.h"

#include "engine/core/random.h"
#include "game/board_rules.h"

namespace game {

int BackType(int x, int y, int z, int a) {
    // A weight of 0 for y, z or a makes two limits coincide, so that kind cannot come up, while r
    // = 0 gives 1 whatever x is. With 2, 1, 0, 3 the draw runs from 0 to 6: 0 to 2 give 1, 3 gives
    // 2, nothing gives 3, and 4 to 6 give 4.
    const int r = engine::Random::Range(0, x + y + z + a + 1);
    if (r <= x) return 1;
    if (r <= x + y) return 2;
    if (r <= x + y + z) return 3;
    return 4;
}

std::vector<int> OfferedKinds(const Config::LevelDef& level) {
    std::vector<int> kinds;
    if (level.ball1Probability >= 1) kinds.push_back(1);
    if (level.ball2Probability >= 1) kinds.push_back(2);
    if (level.ball3Probability >= 1) kinds.push_back(3);
    if (level.ballDProbability >= 1) kinds.push_back(kSpecialKind);
    return kinds;
}

DrawnBoard DrawBoard(const Config::LevelDef& level, int skinCount, int dnum) {
    DrawnBoard board;
    board.heng = level.heng;
    board.shu = level.shu;
    board.cells.resize(static_cast<std::size_t>(level.heng * level.shu));

    // Shares of the four cell kinds, in single precision.
    const int B = level.ballProbability, C = level.catProbability, E = level.emptyProbability,
              N = level.nullProbability;
    const int S = B + C + E + N;
    const bool defined = S != 0;
    const float sB = defined ? static_cast<float>(B) / static_cast<float>(S) : 0.0f;
    const float sC = defined ? static_cast<float>(C) / static_cast<float>(S) : 0.0f;
    const float sE = defined ? static_cast<float>(E) / static_cast<float>(S) : 0.0f;
    const float sN = defined ? static_cast<float>(N) / static_cast<float>(S) : 0.0f;

    // A kind rarer so far than its share grows in weight with every cell drawn.
    float k = 0, nB = 0, nC = 0, nE = 0, nN = 0;
    // With B = C = 50 and the rest 0, the first cell weighs 25 against 25. If it becomes a ball
    // cell, the second weighs (2 / 2) * 25 = 25 for balls and (2 / 1) * 25 = 50 for cats. When S
    // is 0 all four weights are 0, so BackType answers 1 and the whole board is ball cells.
    auto weight = [&](float n, float share, int X) {
        if (!defined) return 0;
        return static_cast<int>((k / (n + 1)) * (share * static_cast<float>(X)));
    };
    for (int i = 0; i < static_cast<int>(board.cells.size()); ++i) {
        DrawnCell& cell = board.cells[static_cast<std::size_t>(i)];
        k += 1;
        const int wB = weight(nB, sB, B), wC = weight(nC, sC, C), wE = weight(nE, sE, E),
                  wN = weight(nN, sN, N);
        switch (BackType(wB, wC, wE, wN)) {
            case 1:
                board.ballG.push_back(i);
                cell.ballCell = true;
                nB += 1;
                break;
            case 2:
                board.catG.push_back(i);
                cell.type = CellKind::Cat;
                cell.skin = engine::Random::Range(0, skinCount);
                nC += 1;
                break;
            case 3:
                nE += 1;
                break;
            default:
                cell.type = CellKind::Hole;
                nN += 1;
                break;
        }
    }

    // From an index back to the 1-based column and row that At takes: with heng 5, index 7 is x 3,
    // y 2.
    auto xOf = [&](int i) { return i % board.heng + 1; };
    auto yOf = [&](int i) { return i / board.heng + 1; };
    for (int i : board.ballG) {
        DrawnCell& cell = board.cells[static_cast<std::size_t>(i)];
        const int t = BackType(level.ball1Probability, level.ball2Probability, level.ball3Probability,
                               level.ballDProbability);
        cell.hiddenKind = t <= 3 ? t : kSpecialKind;
        if (t <= 3) continue;
        ForEachNeighbour(board.heng, board.shu, xOf(i), yOf(i), [&](int x, int y) {
            if (DrawnCell& around = board.At(x, y); around.type == CellKind::Cat)
                around.addNum += kSpecialBonus;
        });
    }
    // Needs the hidden kinds of all ball cells, so it comes last. A special ball counts 0 here;
    // its effect stays apart, in the cat's addNum.
    for (int i : board.catG)
        board.cells[static_cast<std::size_t>(i)].need =
            SumAround(board.heng, board.shu, xOf(i), yOf(i), [&](int x, int y) {
                const DrawnCell& around = board.At(x, y);
                return around.ballCell && IsPlainKind(around.hiddenKind)
                           ? BallValue(around.hiddenKind, around.addNum, dnum)
                           : 0;
            });
    return board;
}

}  // namespace game
