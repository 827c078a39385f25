#pragma once
// Draws the planned pictures and writes each as PATH.png under the output folder, spread over
// the machine's cores. Every picture depends only on its own job, so the bytes never depend on
// the order the threads finish in. The first failure is rethrown after all threads stop.

#include <filesystem>
#include <optional>
#include <vector>

#include "picture_plan.h"

namespace artgen {

// With `keepThumbnails`, also returns each picture scaled to its contact-sheet size, in job order.
std::vector<std::optional<Canvas>> RenderPictures(const std::vector<PictureJob>& jobs,
                                                  const std::filesystem::path& outDir, bool keepThumbnails);

}  // namespace artgen
