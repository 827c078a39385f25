/*
 * Couples a plain record with the list of column names that fill it. PropertiesOf calls Properties
 * once, and ConvertCsvTable then walks that list for each row, writing through the member
 * pointers.
 */
#pragma once
// One row of LevelData.csv: the text twin of a level definition (no coins, no double reward).
// Plain data; all properties 0 until set.

#include <cstdint>

#include "config/csv/property_list.h"

namespace Utils {

struct LevelData {
    std::int32_t id = 0;
    std::int32_t heng = 0;
    std::int32_t shu = 0;
    std::int32_t ballProbability = 0;
    std::int32_t catProbability = 0;
    std::int32_t emptyProbability = 0;
    std::int32_t nullProbability = 0;
    std::int32_t ball1Probability = 0;
    std::int32_t ball2Probability = 0;
    std::int32_t ball3Probability = 0;
    std::int32_t ballDProbability = 0;

    // The names must match the header columns exactly, including case, and a row lacking one of
    // them fails the conversion. A new member needs its own Add here or it stays 0. The order
    // decides which missing column is reported first; it need not follow the column order of the
    // file.
    static void Properties(PropertyList<LevelData>& p) {
        p.Add("id", &LevelData::id)
            .Add("heng", &LevelData::heng)
            .Add("shu", &LevelData::shu)
            .Add("ballProbability", &LevelData::ballProbability)
            .Add("catProbability", &LevelData::catProbability)
            .Add("emptyProbability", &LevelData::emptyProbability)
            .Add("nullProbability", &LevelData::nullProbability)
            .Add("ball1Probability", &LevelData::ball1Probability)
            .Add("ball2Probability", &LevelData::ball2Probability)
            .Add("ball3Probability", &LevelData::ball3Probability)
            .Add("ballDProbability", &LevelData::ballDProbability);
    }
};

}  // namespace Utils
