/*
 * Turns lines into keyed rows by splitting each at its unquoted commas, unescaping the pieces and
 * pairing them with the header names by position. The splitter keeps quotes in the raw field,
 * because unescaping needs them afterwards. csvHandlerStr goes the other way, from a value to
 * field text.
 */
#include "config/csv/csv_loader.h"

#include "config/csv/csv_error.h"
#include "config/csv/file_loader.h"

namespace Utils::CsvLoader {
namespace {

constexpr char kQuote = '"';

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) {
            out += text.substr(start);
            return out;
        }
        out += text.substr(start, at - start);
        out += to;
        // Resumes after the match in the source text, so inserted text is never searched again;
        // doubling quotes would otherwise not end.
        start = at + from.size();
    }
}

std::string Unescape(std::string field) {
    if (field.find(kQuote) == std::string::npos) return field;
    // An empty quoted field: making its pair of quotes one would leave a lone quote behind.
    if (field == "\"\"") return {};
    // Pairs are merged before the enclosing quotes go: "a ""b""" becomes "a "b"" and then a "b".
    std::string text = ReplaceAll(field, "\"\"", "\"");
    if (text.size() >= 2 && text.front() == kQuote && text.back() == kQuote)
        text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> CSVstrToAry(std::string_view strLine) {
    if (strLine.empty()) return std::nullopt;
    std::string line(strLine);
    // The last field is added only if it has text, so a closing comma is doubled to keep the empty
    // field after it: "a," yields two fields, not one.
    if (line.back() == ',') line += ',';
    std::vector<std::string> fields;
    std::string field;
    int quotes = 0;
    for (const char c : line) {
        // The count flips between 0 and 1, so an escaped pair inside a quoted run leaves the state
        // as it was.
        if (c == kQuote && ++quotes == 2) quotes = 0;
        if (c == ',' && quotes == 0) {
            fields.push_back(Unescape(std::move(field)));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(Unescape(std::move(field)));
    return fields;
}

CsvTable LoadCsvFile(std::string_view filePath) {
    return ParseCsvLines(FileLoader::LoadFileLines(filePath), filePath);
}

CsvTable ParseCsvLines(const std::vector<std::string>& lines, std::string_view fileName) {
    CsvTable table;
    // With only the header and the free-text line there are no rows, which is an empty table and
    // not an error.
    if (lines.size() <= 2) return table;
    const std::vector<std::string> header = CSVstrToAry(lines[0]).value_or(std::vector<std::string>{});
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto fields = CSVstrToAry(lines[i]);
        if (!fields) continue;
        const std::size_t line = i + 1;
        // Guards the header[j] access below; with 3 names and 5 fields the error points at column
        // 4. A shorter row is accepted and simply lacks the cells for its last columns.
        if (fields->size() > header.size())
            throw CsvError(std::string(fileName), {line, header.size() + 1, {}},
                           "the row has " + std::to_string(fields->size()) + " fields, the header names " +
                               std::to_string(header.size()));
        CsvRow row{line, {}};
        for (std::size_t j = 0; j < fields->size(); ++j) row.fields[header[j]] = CsvCell{(*fields)[j], j + 1};
        // A non-empty line yields at least one field, so front() is valid here.
        table.insert_or_assign(fields->front(), std::move(row));
    }
    return table;
}

std::string csvHandlerStr(std::string_view str) {
    // A lone quote would open a quoted run that swallows the commas after it, so a value with a
    // quote is enclosed like one with a comma.
    if (str.find(',') == std::string_view::npos && str.find(kQuote) == std::string_view::npos)
        return std::string(str);
    return kQuote + ReplaceAll(str, "\"", "\"\"") + kQuote;
}

}  // namespace Utils::CsvLoader
