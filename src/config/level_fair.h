#pragma once
// The "LevelFair" table: per level the reasoning its boards must yield to (0 keeps every board as
// drawn, 1 one cat at a time, 2 also the subset rule, 3 also one step of "what if"). A table of
// its own so that "LevelDef" keeps its record layout; a game without it draws every board as is.

#include <cstddef>
#include <cstdint>

#include "config/binary_reader.h"
#include "config/binary_writer.h"
#include "config/definition_table.h"
#include "framework/single_instance.h"

namespace Config {

class LevelFair {
public:
    static constexpr std::size_t kRecordSize = 8;

    std::int32_t id = 0;
    std::int32_t deduction = 0;

    void LoadPublicData(BinaryReader& reader);
    void SavePublicData(BinaryWriter& writer) const;
    std::int32_t GetKey() const { return id; }
};

class LevelFairManager : public DefinitionTable<LevelFair> {
public:
    LevelFairManager() : DefinitionTable("LevelFair") {}

    // Loads the table when the resource folder has it, else leaves it empty. Faults in a table
    // that is there throw as for the other tables.
    void LoadIfPresent();
    // The level's rule; 0 when the table has no record for it.
    int DeductionOf(int id) const;
};

}  // namespace Config
