#include "config/csv/file_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/csv/csv_error.h"
#include "engine/core/paths.h"

namespace Utils::FileLoader {

std::vector<std::string> LoadFileLines(std::string_view filePath) {
    const std::filesystem::path location =
        engine::Paths::StreamingPath().string() + "/" + std::string(filePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(location, error)) throw CsvError(location.string(), "no such file");
    std::ifstream in(location, std::ios::binary);
    if (!in) throw CsvError(location.string(), "cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw CsvError(location.string(), "cannot be read");
    return SplitLines(text);
}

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
