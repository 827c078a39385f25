#pragma once
// One overview picture of the whole set for reviewing the art: the balls at the 100 px they must
// read at, on light and on dark ground, the backgrounds at a quarter size, the shop tiles and the
// icons. Never part of the game's data.

#include <optional>
#include <vector>

#include "picture_plan.h"

namespace artgen {

struct ThumbSize {
    int width = 0, height = 0;
};

ThumbSize SheetThumbSize(const PictureJob& job);

Canvas BuildContactSheet(const std::vector<PictureJob>& jobs,
                         const std::vector<std::optional<Canvas>>& thumbnails);

}  // namespace artgen
