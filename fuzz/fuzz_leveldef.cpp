// Feeds arbitrary bytes to the LevelDef loader. Beyond not crashing: a load either succeeds
// with one record per 52 bytes or fails with a TableError at an offset inside the input, and
// every record it kept is found again by its id.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/level_def_manager.h"
#include "config/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config::LevelDefManager table;
    bool loaded = false;
    try {
        table.LoadFromBytes({data, size});
        loaded = true;
    } catch (const Config::TableError& error) {
        if (!error.Offset() || *error.Offset() > size) std::abort();
    }
    if (table.HasReady() != loaded) std::abort();
    if (loaded && table.Data().size() * Config::LevelDef::kRecordSize != size) std::abort();
    for (const auto& [id, level] : table.Data())
        if (table.GetDataByID(id) != level || level->id != id) std::abort();
    return 0;
}
