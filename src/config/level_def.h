#pragma once
// One level of the "LevelDef" table: board size, cell-kind and ball-kind weights, reward.
// A plain record: fields are stored as read, never checked here (the table compiler checks).

#include <cstddef>
#include <cstdint>

#include "config/binary_reader.h"
#include "config/binary_writer.h"

namespace Config {

class LevelDef {
public:
    // Thirteen int32 fields, nothing else.
    static constexpr std::size_t kRecordSize = 52;

    std::int32_t id = 0;
    std::int32_t heng = 0;  // cells per row
    std::int32_t shu = 0;   // rows
    std::int32_t ballProbability = 0;
    std::int32_t catProbability = 0;
    std::int32_t emptyProbability = 0;
    std::int32_t nullProbability = 0;
    std::int32_t ball1Probability = 0;
    std::int32_t ball2Probability = 0;
    std::int32_t ball3Probability = 0;
    std::int32_t ballDProbability = 0;  // the special kind 20
    std::int32_t getGold = 0;
    std::int32_t isDouble = 0;

    // Not part of this record's file: the fairness rule of the level, kept in the "LevelFair"
    // table beside it (0, or no record there, is a board as drawn).
    std::int32_t deduction = 0;

    void LoadPublicData(BinaryReader& reader);
    void SavePublicData(BinaryWriter& writer) const;
    std::int32_t GetKey() const { return id; }
};

}  // namespace Config
