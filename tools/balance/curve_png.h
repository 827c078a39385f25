#pragma once
// The balance report's picture, on bands that mark the chapters: on top per level a bar of the
// median search nodes (log scale, the difficulty) and a line of the coins paid; below, the share
// of boards where a choice can lose on some line of play for each deduction model, where the
// careful player's first guess can lose and where one kind in every slot wins; at the bottom,
// the share where each model must choose with every choice keeping a win, and the one-cat
// player's win per attempt. Axis titles and legends name every series; colours stay apart for
// colour-blind eyes and each series has its own marker.

#include <filesystem>
#include <vector>

#include "study.h"

namespace balance {

void SaveCurve(const std::vector<LevelFigures>& figures, const std::vector<bool>& chapters,
               const std::filesystem::path& file);

}  // namespace balance
