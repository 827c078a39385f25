#pragma once
// A level record for tests that build their own tables: size, the cell weights (ball, cat,
// slot, hole), the hidden-ball weights (kinds 1, 2, 3 and the special ball) and 10 coins.

#include <array>

#include "config/level_def.h"

namespace testing_support {

inline Config::LevelDef LevelRecord(int id, int heng, int shu, std::array<int, 4> cells,
                                    std::array<int, 4> balls) {
    Config::LevelDef d;
    d.id = id;
    d.heng = heng;
    d.shu = shu;
    d.ballProbability = cells[0];
    d.catProbability = cells[1];
    d.emptyProbability = cells[2];
    d.nullProbability = cells[3];
    d.ball1Probability = balls[0];
    d.ball2Probability = balls[1];
    d.ball3Probability = balls[2];
    d.ballDProbability = balls[3];
    d.getGold = 10;
    return d;
}

}  // namespace testing_support
