#pragma once
// Paints the solid-colour triangles of a figure mesh straight into memory, the way SDL's
// software renderer fills them (corners cut to whole pixels, pixels whose centres lie inside,
// top and left edges in, opaque triangles written, translucent ones blended), but without its
// cost per triangle. For pictures of poses, whose pixels end up in memory anyway. Meshes with
// pictures or with colours that vary across a shape are left to the renderer.

#include <cstdint>

#include "engine/anim/figure_mesh.h"

namespace engine {

// `mesh` at `scaleX` x `scaleY` pixels per unit, its origin at pixel (x, y) of `pixels`
// (`width` x `height`, ARGB, colours premultiplied by alpha, as drawing over nothing leaves
// them). False, with `pixels` untouched, when the mesh has what this does not paint.
bool FillSolidMesh(const FigureMesh& mesh, int x, int y, float scaleX, float scaleY, std::uint32_t* pixels,
                   int width, int height);

}  // namespace engine
