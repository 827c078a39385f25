// Feeds arbitrary bytes to the CSV table reader as a whole file and converts the rows into
// LevelData records, as the cache does. Beyond not crashing: a load either gives one record per
// distinct id or fails with a CsvError that names the file and a line inside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/csv/csv_error.h"
#include "config/csv/csv_loader.h"
#include "config/csv/csv_records.h"
#include "config/csv/file_loader.h"
#include "config/csv/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = Utils::FileLoader::SplitLines(text);
    try {
        const Utils::CsvTable table = Utils::CsvLoader::ParseCsvLines(lines, "fuzz.csv");
        const auto records = Utils::ConvertCsvTable<Utils::LevelData>(table, "fuzz.csv", false);
        if (records.size() > table.size()) std::abort();
        for (const auto& [id, record] : records)
            if (record.id != id) std::abort();
    } catch (const Utils::CsvError& error) {
        if (error.File() != "fuzz.csv") std::abort();
        if (!error.Place() || error.Place()->line < 3 || error.Place()->line > lines.size()) std::abort();
    }
    return 0;
}
