// Feeds arbitrary bytes to the LevelDef loader. Beyond not crashing: a load either succeeds
// with one record per 52 bytes or fails with a TableError at an offset inside the input, and
// every record it kept is found again by its id.

#include "config/level_def_manager.h"
#include "fixed_record_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config::LevelDefManager table;
    LoadFixedRecordTable<Config::LevelDefManager, Config::LevelDef>(table, data, size);
    return 0;
}
