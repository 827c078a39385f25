/*
 * Reads a whole file into memory and cuts it into lines, turning both ways a read can fail into
 * CsvError.
 */
#include "config/csv/file_loader.h"

#include <filesystem>
#include <optional>

#include "config/csv/csv_error.h"
#include "engine/core/paths.h"
#include "engine/io/regular_file.h"

namespace Utils::FileLoader {

std::vector<std::string> LoadFileLines(std::string_view filePath) {
    const std::filesystem::path location =
        engine::Paths::StreamingPath().string() + "/" + std::string(filePath);
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = engine::ReadRegularFile(engine::InDataFolder(), location);
    } catch (const engine::FileReadError& e) {
        throw CsvError(location.string(), e.Reason());
    }
    // An absent result means there is no such file, while a failed read arrives as the exception
    // above.
    if (!bytes) throw CsvError(location.string(), "no such file");
    return SplitLines({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

// The text after the last line end is always added, even when empty: "a\r\nb\r\n" gives "a", "b"
// and "", and an empty text gives one empty line.
std::vector<std::string> SplitLines(std::string_view text) {
    constexpr std::string_view kLineEnd = "\r\n";
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(kLineEnd, start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + kLineEnd.size();
    }
}

}  // namespace Utils::FileLoader
