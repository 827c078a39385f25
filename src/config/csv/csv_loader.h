#pragma once
// CSV text into a table of rows: line 1 names the columns, line 2 is free text, every later
// non-empty line is a row keyed by its first field. Fields split at commas outside double
// quotes; a field with a double quote has each pair of them made one, then loses one enclosing
// pair. A load that fails throws CsvError naming file, line and column and returns nothing.
// Knows nothing of record types: converting rows is csv_records.h's job.

#include <tsl/ordered_map.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

struct CsvCell {
    std::string text;
    std::size_t column;  // from 1
};

struct CsvRow {
    std::size_t line;                               // from 1
    tsl::ordered_map<std::string, CsvCell> fields;  // column name -> cell
};

// Row key -> row, in file order; a repeated key takes the later row in the earlier place.
using CsvTable = tsl::ordered_map<std::string, CsvRow>;

namespace CsvLoader {

// The fields of one line; absent for an empty line.
std::optional<std::vector<std::string>> CSVstrToAry(std::string_view strLine);

// Reads the file from the streaming data folder.
CsvTable LoadCsvFile(std::string_view filePath);

// The same over lines already read; `fileName` names the source in errors.
CsvTable ParseCsvLines(const std::vector<std::string>& lines, std::string_view fileName);

// A value made safe for one field of a CSV line.
std::string csvHandlerStr(std::string_view str);

}  // namespace CsvLoader
}  // namespace Utils
