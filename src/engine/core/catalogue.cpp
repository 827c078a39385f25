/*
 * Reads translations in the .po format into a table of checked entries, then picks and fills the
 * text for a key. Parse gathers lines into a draft and closes it at a blank line, a comment, the
 * next msgid or the end of the text; closing either stores a checked entry or throws a
 * CatalogueError with a line number. The header must come first because its plural rule decides
 * how many forms later entries need. FormFor relies on that check when it chooses a form, and Fill
 * puts the values into the chosen text.
 */
#include "engine/core/catalogue.h"

#include <algorithm>
#include <optional>

#include "engine/core/text.h"

namespace engine {

namespace {

// Decodes each sequence and checks its value: bytes c3 a9 give 3 from the first and 29 hex from
// the second, together e9. Empty text is valid.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes c0 and c1 could only encode values that fit in one byte, so starting at c2
        // already rules out overlong pairs; the test further down covers the longer sequences.
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + static_cast<std::size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xc0) != 0x80) return false;
            code = (code << 6) | (d & 0x3f);
        }
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        // Surrogate halves, d800 to dfff, are not characters of their own and are invalid in
        // UTF-8.
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The names of `text`'s {placeholders}; absent when a brace stands alone or a name is malformed.
std::optional<std::vector<std::string>> ReadPlaceholders(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The loop jumps past the closing brace of a well-formed name, so a '}' met here has no
        // opening one.
        if (text[i] == '}') return std::nullopt;
        if (text[i] != '{') continue;
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos || close == i + 1) return std::nullopt;
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (!std::all_of(name.begin(), name.end(), NameChar)) return std::nullopt;
        // A repeated name is listed once, in order of first use: "{n} of {total}, {n}" gives n and
        // total.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
        i = close;
    }
    return names;
}

// One quoted .po string, its escapes undone.
std::string Unquote(std::string_view s, int line) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        throw CatalogueError(line, "expected a quoted string");
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') throw CatalogueError(line, "a quote inside a string must be written \\\"");
        if (c == '\\') {
            // The backslash stands just before the closing quote, so there is no character left
            // for it to escape.
            if (i + 2 >= s.size()) throw CatalogueError(line, "a string ends in a lone backslash");
            switch (s[++i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    throw CatalogueError(line, std::string("unknown escape \\") + s[i]);
            }
        }
        out += c;
    }
    return out;
}

std::string WithoutBlanks(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// Looks for the Plural-Forms line in the header, whose lines are separated by the breaks Unquote
// made of \n. Blanks are dropped before comparing, so "nplurals=2; plural=(n != 1);" matches. The
// formula is compared as text, never evaluated, and an unknown one throws, while a header without
// the field counts with one form.
PluralRule RuleOf(std::string_view header, int line) {
    for (std::size_t at = 0; at < header.size();) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view field = header.substr(at, end - at);
        at = end + 1;
        if (!field.starts_with("Plural-Forms:")) continue;
        const std::string rule = WithoutBlanks(field.substr(13));
        if (rule == "nplurals=1;plural=0;") return PluralRule::One;
        if (rule == "nplurals=2;plural=(n!=1);" || rule == "nplurals=2;plural=n!=1;")
            return PluralRule::OneAndOther;
        throw CatalogueError(line,
                             "a Plural-Forms rule this game cannot count with: " + std::string(Trim(field)));
    }
    return PluralRule::One;
}

std::size_t FormCount(PluralRule rule) {
    return rule == PluralRule::One ? 1 : 2;
}

// An entry as it is read, before it is checked.
struct Draft {
    int line = 0;
    bool fuzzy = false;
    std::optional<std::string> id, idPlural;
    std::map<int, std::string> strs;  // -1 for a plain msgstr
    std::string* last = nullptr;      // the string a continuation line adds to
    bool Started() const { return id || idPlural || !strs.empty(); }
};

}  // namespace

Catalogue Catalogue::Parse(std::string_view po) {
    Catalogue catalogue;
    bool sawHeader = false;
    Draft draft;
    int line = 0;

    // Checks the draft and stores it as an entry, then clears it for the next. With nothing
    // started it does nothing, so repeated blank lines are harmless. A fuzzy flag alone does not
    // count as started, because it is read before its msgid.
    const auto finish = [&] {
        if (!draft.Started()) return;
        if (!draft.id) throw CatalogueError(draft.line, "an entry without a msgid");
        if (draft.fuzzy)
            throw CatalogueError(draft.line, "a fuzzy entry: check its text, then drop the flag");
        // An empty msgid marks the header. It is refused after other entries, since those were
        // already checked against the rule in force before it.
        if (draft.id->empty()) {
            if (sawHeader || !catalogue.m_entries.empty())
                throw CatalogueError(draft.line, "the header entry (msgid \"\") must come first, once");
            sawHeader = true;
            catalogue.m_rule = RuleOf(draft.strs.count(-1) ? draft.strs[-1] : std::string(), draft.line);
            draft = Draft{};
            return;
        }
        CatalogueEntry entry;
        entry.line = draft.line;
        entry.plural = draft.idPlural.has_value();
        if (entry.plural) {
            if (draft.strs.count(-1))
                throw CatalogueError(draft.line, "a plural entry takes msgstr[N], not msgstr");
            // Requires forms 0 up to the rule's count, none empty. The size comparison that
            // follows then catches extras: with two forms needed, msgstr[0], [1] and [2] make
            // three strings against two forms.
            for (std::size_t n = 0; n < FormCount(catalogue.m_rule); ++n) {
                const auto it = draft.strs.find(static_cast<int>(n));
                if (it == draft.strs.end() || it->second.empty())
                    throw CatalogueError(draft.line, "\"" + *draft.id + "\" lacks its plural form msgstr[" +
                                                         std::to_string(n) + "]");
                entry.forms.push_back(it->second);
            }
            if (draft.strs.size() != entry.forms.size())
                throw CatalogueError(draft.line, "\"" + *draft.id + "\" has more plural forms than its rule");
        } else {
            // An entry without msgid_plural must have exactly the plain msgstr, so a lone
            // msgstr[0] is refused too.
            if (draft.strs.size() != 1 || !draft.strs.count(-1))
                throw CatalogueError(draft.line, "\"" + *draft.id + "\" needs one msgstr");
            if (draft.strs[-1].empty()) throw CatalogueError(draft.line, "\"" + *draft.id + "\" has no text");
            entry.forms.push_back(draft.strs[-1]);
        }
        // Placeholders are checked once while loading, so a stored form has no stray brace or
        // malformed name.
        for (const std::string& form : entry.forms) {
            if (!ValidUtf8(form))
                throw CatalogueError(draft.line, "\"" + *draft.id + "\" is not valid UTF-8");
            if (!ReadPlaceholders(form))
                throw CatalogueError(draft.line, "\"" + *draft.id + "\" has a brace that names no value");
        }
        if (!ValidUtf8(*draft.id)) throw CatalogueError(draft.line, "a key that is not valid UTF-8");
        // emplace does not replace an existing key; its false result is how a second definition is
        // noticed.
        if (!catalogue.m_entries.emplace(*draft.id, std::move(entry)).second)
            throw CatalogueError(draft.line, "\"" + *draft.id + "\" is defined twice");
        draft = Draft{};
    };

    // The `<=` lets text ending in a line break yield one last empty line, which closes the final
    // entry. After the last line `at` is one past the size, so the loop ends.
    for (std::size_t at = 0; at <= po.size();) {
        std::size_t end = po.find('\n', at);
        if (end == std::string_view::npos) end = po.size();
        std::string_view text = po.substr(at, end - at);
        at = end + 1;
        ++line;
        // Lines ending in CR LF are split at the LF, leaving the CR to be removed here.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        const std::string_view t = Trim(text);
        if (t.empty()) {
            finish();
            continue;
        }
        if (t.front() == '#') {
            // A comment belongs to the entry after it, so the current one is closed first;
            // otherwise a fuzzy flag would land on the wrong entry.
            if (draft.strs.size() || draft.id) finish();
            if (t.starts_with("#,") && t.find("fuzzy") != std::string_view::npos) {
                draft.fuzzy = true;
                // The draft keeps the first line it was seen on, here the flag's, for error
                // messages.
                if (!draft.line) draft.line = line;
            }
            continue;
        }
        if (t.front() == '"') {
            if (!draft.last) throw CatalogueError(line, "a string that continues nothing");
            *draft.last += Unquote(t, line);
            continue;
        }
        const std::size_t space = t.find_first_of(" \t");
        if (space == std::string_view::npos) throw CatalogueError(line, "expected a keyword and a string");
        const std::string_view word = t.substr(0, space);
        const std::string value = Unquote(t.substr(space), line);
        if (word == "msgid") {
            // A new msgid closes the previous entry even when no blank line separates them.
            if (draft.id) finish();
            if (!draft.line) draft.line = line;
            draft.id = value;
            draft.last = &*draft.id;
        } else if (word == "msgid_plural") {
            if (!draft.id || draft.idPlural || !draft.strs.empty())
                throw CatalogueError(line, "msgid_plural must follow its msgid");
            draft.idPlural = value;
            draft.last = &*draft.idPlural;
        } else if (word == "msgstr" || (word.starts_with("msgstr[") && word.back() == ']')) {
            if (!draft.id) throw CatalogueError(line, "a msgstr without its msgid");
            int index = -1;
            if (word != "msgstr") {
                // Takes what stands between the brackets: "msgstr[1]" has nine characters, so one
                // is read from position 7.
                const auto n = ParseInt(word.substr(7, word.size() - 8));
                if (!n || *n < 0 || *n > 8)
                    throw CatalogueError(line, "a plural form's number must be 0 to 8");
                index = *n;
            }
            if (draft.strs.count(index)) throw CatalogueError(line, std::string(word) + " is given twice");
            // Points at the stored string, so that continuation lines extend it and not the local
            // copy.
            draft.last = &(draft.strs[index] = value);
        } else if (word == "msgctxt") {
            throw CatalogueError(line, "contexts are not used: make the key itself distinct");
        } else {
            throw CatalogueError(line, "unknown keyword " + std::string(word));
        }
    }
    // Closes an entry that runs up to the end of text without a final line break.
    finish();
    return catalogue;
}

// The result points into the catalogue and is usable only as long as the catalogue keeps that
// entry; null means the key is unknown.
const CatalogueEntry* Catalogue::Find(std::string_view key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Expects an entry of this catalogue, because the second form exists only if Parse checked it
// against the same rule. The argument named "n" decides: "1" takes the first form, while "5" or a
// value that is no whole number takes the second. Without an "n" the last form is used.
const std::string& Catalogue::FormFor(const CatalogueEntry& entry, const TextArgs& args) const {
    if (!entry.plural || m_rule == PluralRule::One) return entry.forms.front();
    for (const auto& [name, value] : args)
        if (name == "n") {
            const auto n = ParseInt<long long>(value);
            return entry.forms[n && *n == 1 ? 0 : 1];
        }
    return entry.forms.back();
}

// Malformed text gives an empty list, the same as text without placeholders.
std::vector<std::string> Placeholders(std::string_view text) {
    return ReadPlaceholders(text).value_or(std::vector<std::string>{});
}

// Replaces the placeholders it has values for and copies the rest unchanged: "{n} of {total}" with
// only n = 3 gives "3 of {total}". Reading goes on after the closing brace, so braces inside an
// inserted value are not filled in turn.
std::string Fill(std::string_view text, const TextArgs& args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view name = text.substr(i + 1, close - i - 1);
            const auto arg =
                std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
            if (arg != args.end()) {
                out += arg->second;
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
