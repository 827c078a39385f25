#pragma once
// A catalogue of a language's texts, read from a gettext .po file whose msgids are keys
// ("home.start") and whose msgstrs are the texts. The build checks every catalogue with this
// reader and ships the file as it is, so the game and the build read it one way. Texts name
// their values as {name}; an entry with plural forms picks one by its value {n}.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The line of the file and what is wrong there.
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason),
          m_line(line),
          m_reason(reason) {}
    int Line() const { return m_line; }
    const std::string& Reason() const { return m_reason; }

private:
    int m_line;
    std::string m_reason;
};

// The plural rules the catalogues may name in their Plural-Forms header.
enum class PluralRule {
    One,          // "nplurals=1; plural=0;": one form whatever the count (Chinese)
    OneAndOther,  // "nplurals=2; plural=(n != 1);": English
};

struct CatalogueEntry {
    std::vector<std::string> forms;  // one, or one per plural form
    bool plural = false;
    int line = 0;
};

// The named values a text is filled with: {"n", "3"} fills {n}.
using TextArgs = std::vector<std::pair<std::string, std::string>>;

class Catalogue {
public:
    Catalogue() = default;
    // Every entry of a .po file; CatalogueError at the first fault. Accepts what the build
    // accepts: keys that are unique and not empty, a text for every form, valid UTF-8, well
    // formed {names}, no fuzzy or context entries.
    static Catalogue Parse(std::string_view po);

    PluralRule Rule() const { return m_rule; }
    const std::map<std::string, CatalogueEntry, std::less<>>& Entries() const { return m_entries; }
    const CatalogueEntry* Find(std::string_view key) const;
    bool Empty() const { return m_entries.empty(); }

    // The form of `entry` for the value of {n} in `args` (the first form when there is none).
    const std::string& FormFor(const CatalogueEntry& entry, const TextArgs& args) const;

private:
    PluralRule m_rule = PluralRule::One;
    std::map<std::string, CatalogueEntry, std::less<>> m_entries;
};

// The names a text fills, in order, each once: "{n} of {total}" gives n, total.
std::vector<std::string> Placeholders(std::string_view text);
// `text` with each {name} of `args` replaced by its value; names it lacks stay as written.
std::string Fill(std::string_view text, const TextArgs& args);

}  // namespace engine
