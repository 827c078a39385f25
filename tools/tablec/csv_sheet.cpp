/*
 * Splits a CSV source into a header and rows that remember their line numbers, and quotes single
 * fields for writing.
 */
#include "csv_sheet.h"

#include <optional>

#include "csv_fields.h"
#include "engine/core/text.h"

namespace tablec {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvSheet ReadCsvSheet(std::string_view text, std::string_view file, Diagnostics& diagnostics) {
    // Left in place, the mark would become part of the first header name, which would then match
    // no column.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    CsvSheet sheet;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so reports match the line numbers an editor shows.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string_view trimmed = engine::Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;

        std::string reason;
        auto fields = tools::SplitCsvFields(line, reason);
        if (!fields) {
            diagnostics.Report(file, number, reason);
            continue;
        }
        if (sheet.headerLine == 0) {
            sheet.headerLine = number;
            sheet.header = std::move(*fields);
        } else {
            sheet.rows.push_back({number, std::move(*fields)});
        }
    }
    return sheet;
}

std::string CsvField(std::string_view text) {
    // Outer blanks need quotes too, because the reader trims unquoted fields. The text a,b becomes
    // "a,b", and a"b becomes "a""b".
    const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos && engine::Trim(text) == text;
    if (plain) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace tablec
