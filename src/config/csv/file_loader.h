#pragma once
// Reads a text file of the streaming data folder whole, blocking, and splits it into lines at
// every "\r\n" (nothing else ends a line; empty lines are kept). A file that is missing or
// cannot be read is a CsvError naming its full path; nothing is returned for it.

#include <string>
#include <string_view>
#include <vector>

namespace Utils::FileLoader {

std::vector<std::string> LoadFileLines(std::string_view filePath);
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace Utils::FileLoader
