// Feeds arbitrary bytes to the LevelFair loader. Beyond not crashing: a load either succeeds
// with one record per 8 bytes or fails with a TableError at an offset inside the input, and
// every level's rule is the one its record holds.

#include "config/level_fair.h"
#include "fixed_record_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config::LevelFairManager table;
    for (const auto& [id, rule] :
         LoadFixedRecordTable<Config::LevelFairManager, Config::LevelFair>(table, data, size).Data())
        if (table.DeductionOf(id) != rule->deduction) std::abort();
    return 0;
}
