/*
 * Turns the text of the shop table into lists of toys and backgrounds. The first line that splits
 * into fields, after blank and '#' lines, is taken as the header and fixes where each column lies,
 * so columns may come in any order. Later rows add entries, with picture paths filled in by
 * convention when empty and checked for form and reuse. Row faults are gathered and thrown
 * together at the end, so a caller gets either a complete result or an exception.
 */
#include "shop_art_list.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "art_error.h"
#include "csv_fields.h"
#include "engine/core/text.h"

namespace artgen {
namespace {

constexpr int kToyType = 2;
constexpr int kBackgroundType = 3;

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int sid) {
    std::string digits = std::to_string(sid);
    return digits.size() < 2 ? "0" + digits : digits;
}

// Holds the state of one pass over one table. Faults and used paths build up in the members and
// are not reset, so each table needs a new Reader.
class Reader {
public:
    explicit Reader(std::string_view file) : m_file(file) {}

    ShopArt Read(std::string_view text);

private:
    void Fault(int line, const std::string& reason) {
        m_faults << m_file << ':' << line << ": " << reason << '\n';
        m_faulty = true;
    }

    // The picture path of a cell, or the path the table's convention gives when the cell is empty.
    std::optional<std::string> PicturePath(int line, std::string given, std::string fallback) {
        std::string path = given.empty() ? std::move(fallback) : std::move(given);
        if (!IsSafeResourcePath(path)) {
            Fault(line, "picture path \"" + path + "\" must be a relative path of plain names");
            return std::nullopt;
        }
        // `emplace` leaves an existing entry alone, so the fault names the line that used the path
        // first. Toys, backgrounds and tiles share this map, and paths made by the fallback count
        // as well.
        const auto [it, fresh] = m_pathLines.emplace(path, line);
        if (!fresh) {
            Fault(line,
                  "picture path \"" + path + "\" is already used on line " + std::to_string(it->second));
            return std::nullopt;
        }
        return path;
    }

    std::string m_file;
    std::ostringstream m_faults;
    bool m_faulty = false;
    std::map<std::string, int> m_pathLines;
};

ShopArt Reader::Read(std::string_view text) {
    ShopArt art;
    std::map<std::string, std::size_t> columns;
    int headerLine = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = engine::Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string reason;
        const auto fields = tools::SplitCsvFields(line, reason);
        if (!fields) {
            Fault(lineNumber, "unterminated or misplaced quote");
            continue;
        }
        if (headerLine == 0) {
            headerLine = lineNumber;
            // If a column name is repeated, its first position is kept.
            for (std::size_t i = 0; i < fields->size(); ++i) columns.emplace((*fields)[i], i);
            for (const char* needed : {"sid", "type", "toyNum", "bgpic", "spic"}) {
                if (!columns.contains(needed))
                    Fault(lineNumber, std::string("the header has no column \"") + needed + "\"");
            }
            // Rows cannot be read without the needed columns, as `columns.at` in `cell` would
            // throw. Any fault noted before the header also ends the reading here.
            if (m_faulty) break;
            continue;
        }
        const auto cell = [&](const char* name) -> std::string {
            const std::size_t i = columns.at(name);
            // A row may be shorter than the header; its absent cells read as empty.
            return i < fields->size() ? (*fields)[i] : std::string();
        };
        const auto type = engine::ParseInt(cell("type"));
        if (!type) {
            Fault(lineNumber, "type \"" + cell("type") + "\" is not a number");
            continue;
        }
        // Other kinds of row are dropped before their sid is looked at, so their remaining cells
        // are not checked.
        if (*type != kToyType && *type != kBackgroundType) continue;
        const auto sid = engine::ParseInt(cell("sid"));
        if (!sid || *sid < 0) {
            Fault(lineNumber, "sid \"" + cell("sid") + "\" is not a number of 0 or more");
            continue;
        }
        if (*type == kToyType) {
            const auto toyNum = engine::ParseInt(cell("toyNum"));
            if (!toyNum) {
                Fault(lineNumber, "toyNum \"" + cell("toyNum") + "\" is not a number");
                continue;
            }
            const auto path = PicturePath(lineNumber, cell("spic"), "pic/toys/toy_" + TwoDigits(*sid));
            if (path) art.toys.push_back({*sid, *toyNum, *path});
        } else {
            const auto path = PicturePath(lineNumber, cell("bgpic"), "pic/bg/bg_" + TwoDigits(*sid));
            // Both paths are worked out before either is tested, so one row can report a fault in
            // each.
            const auto tile = PicturePath(lineNumber, cell("spic"), "pic/bg/bg_" + TwoDigits(*sid) + "_s");
            if (path && tile) art.backgrounds.push_back({*sid, *path, *tile});
        }
    }
    if (headerLine == 0) Fault(lineNumber, "no header line naming the columns");
    if (m_faulty) throw ArtError(m_faults.str());
    return art;
}

}  // namespace

// Checks the path name by name between slashes. A leading, doubled or trailing '/' yields an empty
// name and is refused: "a/" splits into "a" and "". Backslashes and colons fail the character
// test.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        for (const char c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '-' || c == '.';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

ShopArt ReadShopArt(std::string_view text, std::string_view file) {
    return Reader(file).Read(text);
}

// The file's path is passed on as the prefix of each reported fault.
ShopArt LoadShopArt(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError(file.string() + ": cannot read the shop table");
    std::ostringstream text;
    text << in.rdbuf();
    return ReadShopArt(text.str(), file.string());
}

}  // namespace artgen
