/*
 * Finds a language's .po file through Resources, reads it whole and parses it; a missing file, a
 * read error or a parse error each becomes a log line and an empty Catalogue.
 */
#include "engine/io/catalogue_file.h"

#include "engine/core/log.h"
#include "engine/io/regular_file.h"
#include "engine/io/resources.h"

namespace engine {

Catalogue ReadCatalogue(std::string_view language) {
    const std::string path = "texts/" + std::string(language);
    try {
        const auto located = Resources::Locate(path, {".po"});
        // A path that was not located and a file absent on reading both give nullopt, so one check
        // handles both.
        const auto bytes = located ? ReadRegularFile(InDataFolder(), *located) : std::nullopt;
        if (!bytes) {
            Log::Error("the texts of \"" + std::string(language) + "\" are missing (" + path + ".po)");
            return {};
        }
        return Catalogue::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const CatalogueError& e) {
        Log::Error(path + ".po: " + e.what());
    } catch (const FileReadError& e) {
        Log::Error(e.what());
    }
    return {};
}

}  // namespace engine
