/*
 * Stores a picture as premultiplied float RGBA, row by row, and reads, composites and rescales it.
 * A new canvas is fully transparent. The view set here only steers the shape drawing in the
 * header; reading, placing and resizing work in plain pixels and ignore it.
 */
#include "canvas.h"

namespace artgen {

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_rgba(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Stays in force until the next call. `scale` must not be zero, because drawing divides by it.
void Canvas::SetView(Vec2 origin, float scale) {
    m_origin = origin;
    m_scale = scale;
}

Color Canvas::At(int x, int y) const {
    const float* px = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    // Guards the division that undoes the premultiplying. Stored (0.5, 0, 0, 0.5) comes back as
    // full red at alpha 0.5. Coordinates are not checked.
    if (px[3] <= 0) return {0, 0, 0, 0};
    return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

void Canvas::Place(const Canvas& picture, int x, int y) {
    for (int sy = 0; sy < picture.m_height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= m_height) continue;
        for (int sx = 0; sx < picture.m_width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= m_width) continue;
            const float* src = &picture.m_rgba[(static_cast<std::size_t>(sy) * picture.m_width + sx) * 4];
            float* dst = &m_rgba[(static_cast<std::size_t>(dy) * m_width + dx) * 4];
            // The source is already multiplied by its alpha, so it is added as it stands;
            // multiplying again would darken soft edges.
            for (int i = 0; i < 4; ++i) dst[i] = src[i] + dst[i] * (1 - src[3]);
        }
    }
}

namespace {

// Weights of the source cells that one destination cell of a 1-D box filter covers.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Weights of a cell add up to 1, which preserves brightness. Going from 5 to 2, the first cell
// covers 0 to 2.5 with weights 0.4, 0.4, 0.2 and the second starts at source 2 with 0.2, 0.4, 0.4.
// `to` must be positive.
std::vector<Span> BoxSpans(int from, int to) {
    std::vector<Span> spans(to);
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * ratio, end = (i + 1) * ratio;
        Span& span = spans[i];
        span.first = static_cast<int>(start);
        for (int s = span.first; s < from && s < end; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(start, static_cast<double>(s));
            span.weights.push_back(static_cast<float>(overlap / ratio));
        }
    }
    return spans;
}

}  // namespace

// Averages the columns first, then the rows of that result. Premultiplied values keep transparent
// pixels from tinting the edges. The new canvas has the default view, not this one's.
Canvas Canvas::Resized(int width, int height) const {
    const std::vector<Span> columns = BoxSpans(m_width, width), rows = BoxSpans(m_height, height);
    Canvas across(width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < width; ++x) {
            float* dst = &across.m_rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const Span& span = columns[x];
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const float* src = &m_rgba[(static_cast<std::size_t>(y) * m_width + span.first + k) * 4];
                for (int i = 0; i < 4; ++i) dst[i] += src[i] * span.weights[k];
            }
        }
    }
    Canvas result(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[y];
        for (std::size_t k = 0; k < span.weights.size(); ++k) {
            const float* src = &across.m_rgba[static_cast<std::size_t>(span.first + k) * width * 4];
            float* dst = &result.m_rgba[static_cast<std::size_t>(y) * width * 4];
            for (int i = 0; i < width * 4; ++i) dst[i] += src[i] * span.weights[k];
        }
    }
    return result;
}

}  // namespace artgen
