#pragma once
// The balance report's picture: per level a bar of the median search nodes (log scale, blue,
// the difficulty) and a line of the coins paid (orange), on bands that mark the chapters.

#include <filesystem>
#include <vector>

#include "study.h"

namespace balance {

void SaveCurve(const std::vector<LevelFigures>& figures, const std::vector<bool>& chapters,
               const std::filesystem::path& file);

}  // namespace balance
