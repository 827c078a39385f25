/*
 * Turns a list of files into catalogues that agree with each other, or into fault reports and no
 * result. Every file is read before any are compared, and a fault in reading ends the work there,
 * so a broken file does not also raise a fault for each key it lacks. The first file is the
 * reference: the others are compared with it alone. All stages share the caller's Diagnostics, and
 * a fault already in it on entry also makes the result absent.
 */
#include "catalogue_check.h"

#include <algorithm>
#include <set>

#include "engine/io/regular_file.h"

namespace tablec {

namespace {

// Gathers the names over all forms, so a form may leave a value out: "one coin" beside "{n} coins"
// counts as filling just the second form's value.
std::set<std::string> NamesOf(const engine::CatalogueEntry& entry) {
    std::set<std::string> names;
    for (const std::string& form : entry.forms)
        for (std::string& name : engine::Placeholders(form)) names.insert(std::move(name));
    return names;
}

std::string Listed(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "{" : ", {") + name + "}";
    return out.empty() ? "none" : out;
}

std::optional<CheckedCatalogue> Read(const std::filesystem::path& file, Diagnostics& diagnostics) {
    CheckedCatalogue read{file, file.stem().string(), {}, {}};
    try {
        auto bytes = engine::ReadRegularFile(file);
        if (!bytes) {
            diagnostics.Report(file.string(), 0, "no such file");
            return std::nullopt;
        }
        read.bytes = std::move(*bytes);
        read.catalogue = engine::Catalogue::Parse(
            std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    } catch (const engine::CatalogueError& e) {
        diagnostics.Report(file.string(), e.Line(), e.Reason());
        return std::nullopt;
    } catch (const engine::FileReadError& e) {
        diagnostics.Report(file.string(), 0, e.Reason());
        return std::nullopt;
    }
    // An empty catalogue is still returned; it is the report that makes the caller reject the set.
    if (read.catalogue.Empty()) diagnostics.Report(file.string(), 1, "a catalogue with no texts");
    return read;
}

// Every fault of `other` against `first`.
void Compare(const CheckedCatalogue& first, const CheckedCatalogue& other, Diagnostics& diagnostics) {
    const std::string otherFile = other.file.string();
    for (const auto& [key, entry] : first.catalogue.Entries()) {
        const engine::CatalogueEntry* match = other.catalogue.Find(key);
        if (!match) {
            // Reported at the key's line in the first file, as the other file has no line for it.
            // The faults below point into the other file.
            diagnostics.Report(first.file.string(), entry.line,
                               "\"" + key + "\" has no text in " + other.file.filename().string());
            continue;
        }
        if (match->plural != entry.plural)
            diagnostics.Report(otherFile, match->line,
                               "\"" + key + "\" " + (match->plural ? "has" : "lacks") +
                                   " plural forms, unlike " + first.file.filename().string());
        // Compared as sets: a translation may reorder or repeat its values, but not add or drop
        // one.
        const auto names = NamesOf(entry), otherNames = NamesOf(*match);
        if (names != otherNames)
            diagnostics.Report(otherFile, match->line,
                               "\"" + key + "\" fills " + Listed(otherNames) + " where " +
                                   first.file.filename().string() + " fills " + Listed(names));
    }
    // The way back looks only for extra keys, since those in both files were compared above.
    for (const auto& [key, entry] : other.catalogue.Entries())
        if (!first.catalogue.Find(key))
            diagnostics.Report(otherFile, entry.line,
                               "\"" + key + "\" is not in " + first.file.filename().string());
}

}  // namespace

std::optional<std::vector<CheckedCatalogue>> CheckCatalogues(const std::vector<std::filesystem::path>& files,
                                                             Diagnostics& diagnostics) {
    std::vector<CheckedCatalogue> read;
    for (const auto& file : files)
        if (auto one = Read(file, diagnostics)) read.push_back(std::move(*one));
    if (!diagnostics.Empty()) return std::nullopt;
    // The language is the file's stem alone, so a/zh.po and b/zh.po clash. Each pair is met once
    // and reported at the later file.
    for (std::size_t i = 0; i < read.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (read[i].language == read[j].language)
                diagnostics.Report(read[i].file.string(), 1,
                                   "a second catalogue of \"" + read[i].language + "\"");
    // With no file or a single one this loop does not run, so front() is never asked of an empty
    // list.
    for (std::size_t i = 1; i < read.size(); ++i) Compare(read.front(), read[i], diagnostics);
    if (!diagnostics.Empty()) return std::nullopt;
    return read;
}

}  // namespace tablec
