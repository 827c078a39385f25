/*
 * Walks the line once with a single cursor. Each round of the loop skips blanks, reads one quoted
 * or plain field, stores it and steps over the comma, until the cursor reaches the end. Broken
 * quoting ends the walk with a reason and no fields.
 */
#include "csv_fields.h"

#include <algorithm>

#include "engine/core/text.h"

namespace tools {
namespace {
constexpr std::string_view kSpaces = " \t";
}  // namespace

std::optional<std::vector<std::string>> SplitCsvFields(std::string_view line, std::string& reason) {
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
                    // A doubled quote stands for one and keeps the field open: "a""b" yields a"b.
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
        // Tested after the push, so an empty line gives one empty field and "a," gives two, the
        // second empty.
        if (at >= line.size()) return fields;
        ++at;  // the comma
    }
}

}  // namespace tools
