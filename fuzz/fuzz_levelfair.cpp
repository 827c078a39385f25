// Feeds arbitrary bytes to the LevelFair loader. Beyond not crashing: a load either succeeds
// with one record per 8 bytes or fails with a TableError at an offset inside the input, and
// every level's rule is the one its record holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/level_fair.h"
#include "config/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config::LevelFairManager table;
    bool loaded = false;
    try {
        table.LoadFromBytes({data, size});
        loaded = true;
    } catch (const Config::TableError& error) {
        if (!error.Offset() || *error.Offset() > size) std::abort();
    }
    if (table.HasReady() != loaded) std::abort();
    if (loaded && table.Data().size() * Config::LevelFair::kRecordSize != size) std::abort();
    for (const auto& [id, rule] : table.Data())
        if (table.DeductionOf(id) != rule->deduction || rule->id != id) std::abort();
    return 0;
}
