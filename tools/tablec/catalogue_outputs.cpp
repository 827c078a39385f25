/*
 * Derives two texts from the checked catalogues, which it leaves unchanged: the page's own texts
 * as JSON grouped by language, and a sorted string of the distinct characters in every form.
 */
#include "catalogue_outputs.h"

#include <nlohmann/json.hpp>
#include <set>

namespace tablec {

namespace {

// The length of the UTF-8 sequence `lead` begins; the catalogue's reader took only valid UTF-8.
std::size_t SequenceLength(unsigned char lead) {
    // The lead byte tells the length: 0x61 gives 1, 0xE4 gives 3. A continuation byte would
    // wrongly count as 2, so callers must stand at the start of a sequence.
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// UTF-8 sorts bytewise in code point order.
void AddCharacters(const std::string& text, std::set<std::string>& characters) {
    // Steps by whole sequences: for the bytes 61 E4 B8 AD it takes one byte at 0, three at 1, and
    // stops at 4.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        characters.insert(text.substr(i, length));
        i += length;
    }
}

}  // namespace

// "page.loading" passes, but "page" without the dot and "app.name.short" do not.
bool IsPageKey(const std::string& key) {
    return key == "app.name" || key.starts_with("page.");
}

std::optional<std::string> PageTexts(const std::vector<CheckedCatalogue>& catalogues,
                                     Diagnostics& diagnostics) {
    nlohmann::ordered_json page = nlohmann::ordered_json::object();
    for (const CheckedCatalogue& c : catalogues) {
        // Taken afresh for each language, since adding a key to an ordered object may move the
        // values already in it.
        nlohmann::ordered_json& texts = page[c.language] = nlohmann::ordered_json::object();
        for (const auto& [key, entry] : c.catalogue.Entries()) {
            if (!IsPageKey(key)) continue;
            if (entry.plural)
                diagnostics.Report(c.file.string(), entry.line,
                                   "\"" + key + "\" is the page's: it takes no plural forms");
            // A plural entry is stored too, but its report makes the whole result absent below.
            texts[key] = entry.forms.front();
        }
    }
    if (!diagnostics.Empty()) return std::nullopt;
    return page.dump() + "\n";
}

std::string TextCharacters(const std::vector<CheckedCatalogue>& catalogues) {
    std::set<std::string> characters;
    for (const CheckedCatalogue& c : catalogues)
        for (const auto& [key, entry] : c.catalogue.Entries())
            for (const std::string& form : entry.forms) AddCharacters(form, characters);
    std::string out;
    for (const std::string& character : characters) out += character;
    return out;
}

}  // namespace tablec
