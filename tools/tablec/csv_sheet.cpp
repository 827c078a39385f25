#include "csv_sheet.h"

#include <algorithm>
#include <optional>

#include "engine/core/text.h"

namespace tablec {
namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fields of one line, or absent (with the reason) when its quoting is broken.
std::optional<std::vector<std::string>> SplitFields(std::string_view line, std::string& reason) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && kSpaces.find(line[at]) != std::string_view::npos) ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                if (at >= line.size()) {
                    reason = "a quoted field is not closed";
                    return std::nullopt;
                }
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
            while (at < line.size() && kSpaces.find(line[at]) != std::string_view::npos) ++at;
            if (at < line.size() && line[at] != ',') {
                reason = "text after a closing quote";
                return std::nullopt;
            }
        } else {
            const std::size_t end = std::min(line.find(',', at), line.size());
            field = engine::Trim(line.substr(at, end - at));
            at = end;
        }
        fields.push_back(std::move(field));
        if (at >= line.size()) return fields;
        ++at;  // the comma
    }
}

}  // namespace

CsvSheet ReadCsvSheet(std::string_view text, std::string_view file, Diagnostics& diagnostics) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    CsvSheet sheet;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string_view trimmed = engine::Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;

        std::string reason;
        auto fields = SplitFields(line, reason);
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
