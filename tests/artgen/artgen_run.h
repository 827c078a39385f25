#pragma once
// Runs the built artgen program and reads back what it wrote: exit code, messages, and the size
// and colour type of PNG files from their header.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_tool.h"

namespace artgen_test {

using RunResult = testing_support::ToolResult;

RunResult RunArtgen(const std::vector<std::string>& args);

struct PngHeader {
    int width = 0, height = 0;
    int colorType = 0;  // 2 RGB, 6 RGBA
};

// Absent when the file is missing or is not a PNG.
std::optional<PngHeader> ReadPngHeader(const std::filesystem::path& file);

std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// Every regular file below `root`, as paths relative to it with '/' separators.
std::vector<std::string> ListFiles(const std::filesystem::path& root);

}  // namespace artgen_test
