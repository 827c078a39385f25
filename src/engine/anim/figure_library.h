#pragma once
// Figures by resource path ("figures/cat" for data/resources/figures/cat.json), parsed once and
// shared read-only. Does not pose or play them.

#include <memory>
#include <string_view>

#include "engine/anim/figure.h"

namespace engine::Figures {

// Absent when there is no such file; AnimDataError when its content is faulty. Picture shapes
// get their pictures here (a missing one is logged and left out of the drawing).
std::shared_ptr<const FigureData> Load(std::string_view path);
// Forgets the parsed figures, so the next Load reads the files again.
void ClearCache();

}  // namespace engine::Figures
