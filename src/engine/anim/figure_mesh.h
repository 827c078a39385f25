#pragma once
// The triangles of a posed figure, for the renderer: vertices in the figure object's local canvas
// units (y down), one batch per run of shapes that share a picture, in draw order. Filling one
// again reuses its storage, so a steady frame allocates nothing. Drawing it is the renderer's job.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/resources.h"

namespace engine {

// Position, 8-bit colour and texture coordinate: the layout of the renderer's geometry vertex.
struct FigureVertex {
    Vec2 position;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    Vec2 uv;  // 0..1 across the picture (an atlas picture's own rectangle); unused by solid batches
};

struct FigureBatch {
    Sprite picture;  // null: solid colour
    int firstIndex = 0;
    int indexCount = 0;
};

struct FigureMesh {
    std::vector<FigureVertex> vertices;
    std::vector<int> indices;  // into `vertices`
    std::vector<FigureBatch> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
