#pragma once
// Reads a human-edited CSV source: '#' comment lines and blank lines are skipped, the first
// other line is the header, every later line a row. Fields are split at commas; a field may be
// double-quoted ("" inside is one quote) to hold commas; unquoted fields are trimmed.
// Knows nothing of what the columns mean.

#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace tablec {

struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvSheet {
    int headerLine = 0;  // 0: the source has no header
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
};

// Syntax faults are reported against `file`; the faulty lines are left out.
CsvSheet ReadCsvSheet(std::string_view text, std::string_view file, Diagnostics& diagnostics);

// A field as written into a CSV line: quoted only when it must be.
std::string CsvField(std::string_view text);

}  // namespace tablec
