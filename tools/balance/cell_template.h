#pragma once
// Reads from the game scene the one figure of the cell template that changes ball values: its
// multiplier DNum. Throws std::runtime_error naming the file when the scene has no cell template.

#include <filesystem>

namespace balance {

int TemplateMultiplier(const std::filesystem::path& scene);

}  // namespace balance
