#pragma once
// Splits one line of a human-edited CSV source into its fields, for every tool that reads one
// (tablec's tables, artgen's shop list). A field may be double-quoted to hold commas ("" inside
// is one quote); unquoted fields are trimmed. Knows nothing of lines, headers or columns.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The fields of `line`, or absent with `reason` set when its quoting is broken.
std::optional<std::vector<std::string>> SplitCsvFields(std::string_view line, std::string& reason);

}  // namespace tools
