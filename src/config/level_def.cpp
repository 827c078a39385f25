/*
 * Reads and writes a level as a plain run of int32 values with nothing marking which is which.
 * Both lists must therefore name the same fields in the same order, and kRecordSize must follow
 * their number: 13 x 4 = 52.
 */
#include "config/level_def.h"

namespace Config {

void LevelDef::LoadPublicData(BinaryReader& reader) {
    for (std::int32_t* field :
         {&id, &heng, &shu, &ballProbability, &catProbability, &emptyProbability, &nullProbability,
          &ball1Probability, &ball2Probability, &ball3Probability, &ballDProbability, &getGold, &isDouble})
        *field = reader.ReadInt32();
}

void LevelDef::SavePublicData(BinaryWriter& writer) const {
    for (std::int32_t field :
         {id, heng, shu, ballProbability, catProbability, emptyProbability, nullProbability, ball1Probability,
          ball2Probability, ball3Probability, ballDProbability, getGold, isDouble})
        writer.WriteInt32(field);
}

}  // namespace Config
