#include "engine/render/triangle_fill.h"

#include <algorithm>

namespace engine {

namespace {

struct Point {
    int x, y;
};

// Twice the signed area of (a, b, p), all in doubled coordinates so pixel centres are whole.
std::int64_t Edge(Point a, Point b, Point p) {
    return static_cast<std::int64_t>(b.x - a.x) * (p.y - a.y) -
           static_cast<std::int64_t>(b.y - a.y) * (p.x - a.x);
}

// With corners in clockwise screen order, a top edge runs right and a left edge runs up.
bool TopLeft(Point a, Point b) {
    return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::uint32_t Over(std::uint32_t src, std::uint32_t alpha, std::uint32_t dst) {
    const auto mix = [alpha](std::uint32_t s, std::uint32_t d) {
        return (s * alpha + d * (255 - alpha)) / 255;
    };
    const std::uint32_t a = alpha + (dst >> 24) * (255 - alpha) / 255;
    return a << 24 | mix(src >> 16 & 255, dst >> 16 & 255) << 16 | mix(src >> 8 & 255, dst >> 8 & 255) << 8 |
           mix(src & 255, dst & 255);
}

void FillTriangle(Point p0, Point p1, Point p2, std::uint32_t rgb, std::uint32_t alpha, std::uint32_t* pixels,
                  int width, int height) {
    Point d0{p0.x * 2, p0.y * 2}, d1{p1.x * 2, p1.y * 2}, d2{p2.x * 2, p2.y * 2};
    const std::int64_t area = Edge(d0, d1, d2);
    if (area == 0) return;
    if (area < 0) std::swap(d1, d2);
    const int left = std::max(0, std::min({p0.x, p1.x, p2.x}));
    const int right = std::min(width, std::max({p0.x, p1.x, p2.x}));
    const int top = std::max(0, std::min({p0.y, p1.y, p2.y}));
    const int bottom = std::min(height, std::max({p0.y, p1.y, p2.y}));
    // An edge's value grows by `step` a pixel to the right; a pixel is in where every value is at
    // least `least` (0 on a top or left edge, else 1), which bounds the row's run on each side.
    struct Bound {
        Point a, b;
        std::int64_t step, least;
    };
    const Bound bounds[3] = {{d1, d2, -2 * static_cast<std::int64_t>(d2.y - d1.y), TopLeft(d1, d2) ? 0 : 1},
                             {d2, d0, -2 * static_cast<std::int64_t>(d0.y - d2.y), TopLeft(d2, d0) ? 0 : 1},
                             {d0, d1, -2 * static_cast<std::int64_t>(d1.y - d0.y), TopLeft(d0, d1) ? 0 : 1}};
    for (int y = top; y < bottom; ++y) {
        std::int64_t first = left, last = right - 1;
        for (const Bound& e : bounds) {
            const std::int64_t at =
                Edge(e.a, e.b, Point{left * 2 + 1, y * 2 + 1}) - e.least;  // in: at + step*d >= 0
            if (e.step > 0)
                first = std::max(first, left + FloorDiv(-at + e.step - 1, e.step));
            else if (e.step < 0)
                last = std::min(last, left + FloorDiv(at, -e.step));
            else if (at < 0)
                last = first - 1;
        }
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (std::int64_t x = first; x <= last; ++x)
            row[x] = alpha == 255 ? (0xff000000u | rgb) : Over(rgb, alpha, row[x]);
    }
}

}  // namespace

bool FillSolidMesh(const FigureMesh& mesh, int x, int y, float scaleX, float scaleY, std::uint32_t* pixels,
                   int width, int height) {
    for (const FigureBatch& batch : mesh.batches)
        if (batch.picture) return false;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const FigureVertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        for (std::size_t k = 1; k < 3; ++k) {
            const FigureVertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + k])];
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
        }
    }
    // The renderer cuts corners to whole pixels by truncation: so does this.
    const auto corner = [&](int index) {
        const FigureVertex& v = mesh.vertices[static_cast<std::size_t>(index)];
        return Point{static_cast<int>(static_cast<float>(x) + v.position.x * scaleX),
                     static_cast<int>(static_cast<float>(y) + v.position.y * scaleY)};
    };
    for (const FigureBatch& batch : mesh.batches) {
        for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            const FigureVertex& v =
                mesh.vertices[static_cast<std::size_t>(mesh.indices[static_cast<std::size_t>(i)])];
            if (v.a == 0) continue;
            const std::uint32_t rgb =
                static_cast<std::uint32_t>(v.r) << 16 | static_cast<std::uint32_t>(v.g) << 8 | v.b;
            FillTriangle(corner(mesh.indices[static_cast<std::size_t>(i)]),
                         corner(mesh.indices[static_cast<std::size_t>(i) + 1]),
                         corner(mesh.indices[static_cast<std::size_t>(i) + 2]), rgb, v.a, pixels, width,
                         height);
        }
    }
    return true;
}

}  // namespace engine
