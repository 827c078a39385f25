/*
 * Starts the artgen tool and offers the file helpers its tests use to prepare tables and inspect
 * results. Files are opened in binary mode, so the bytes compared are those on disk.
 */
#include "artgen/artgen_run.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace artgen_test {

RunResult RunArtgen(const std::vector<std::string>& args) {
    return testing_support::RunTool("artgen", args);
}

std::optional<PngHeader> ReadPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 26> head{};
    // A missing file and one shorter than 26 bytes both fail here.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0x38 gives 4 * 256 + 56 = 1080.
    const auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return PngHeader{be32(16), be32(20), head[25]};
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A missing file yields an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> ListFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(root)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
    // Directory order is unspecified, so sorting is what makes two lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace artgen_test
