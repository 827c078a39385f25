#pragma once
// Where a bundle path points. "<data path>!assets/<name>" (the data folder, "!assets/", then a
// relative name) is <name> in the streaming assets folder; any other path is taken as it is.
// Only the form is interpreted here; whether a file exists is the caller's question.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Absent when the path is empty, or when the name after "!assets/" would leave the streaming
// folder (absolute, or with a ".." part).
std::optional<std::filesystem::path> ResolveBundlePath(std::string_view path);

// A bundle name the streaming folder can hold: relative, not empty, no ".." part.
bool IsPlainBundleName(std::string_view name);

}  // namespace engine
