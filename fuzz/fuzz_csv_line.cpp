// Feeds arbitrary bytes to the CSV line splitter as one line. Beyond not crashing: only the
// empty line is absent, and a line without double quotes has one field more than it has
// commas, each field equal to its stretch of the line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/csv/csv_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto fields = Utils::CsvLoader::CSVstrToAry(line);
    if (fields.has_value() == line.empty()) std::abort();
    if (!fields || line.find('"') != std::string_view::npos) return 0;
    std::size_t start = 0;
    for (const auto& field : *fields) {
        if (start > line.size()) std::abort();
        const std::size_t end = std::min(line.find(',', start), line.size());
        if (line.substr(start, end - start) != field) std::abort();
        start = end + 1;
    }
    if (start != line.size() + 1) std::abort();
    return 0;
}
