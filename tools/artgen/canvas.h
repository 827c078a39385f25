#pragma once
// A picture being drawn: premultiplied float RGBA pixels and a view that maps design units to
// pixels. Shapes get anti-aliased edges from their signed distance: the distance to the edge in
// pixels gives each pixel's coverage, so no supersampling is needed. Knows nothing of files.

#include <type_traits>
#include <vector>

#include "color.h"
#include "shapes.h"

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A design point p lands on pixel origin + p × scale.
    void SetView(Vec2 origin, float scale);

    // `paint` is a Color or a callable giving the Color at a design point.
    template <Shape S, class Paint>
    void Fill(const S& shape, const Paint& paint, float opacity = 1);

    // Like Fill, with an edge blurred over `blur` design units each side: shadows and glows.
    template <Shape S, class Paint>
    void FillSoft(const S& shape, const Paint& paint, float blur, float opacity = 1);

    // Straight colour of a pixel.
    Color At(int x, int y) const;
    // Draws `picture` with its top-left corner at pixel (x, y), over what is there.
    void Place(const Canvas& picture, int x, int y);
    // The whole picture averaged down (or up) to the given size.
    Canvas Resized(int width, int height) const;

private:
    template <class Paint>
    static Color PaintAt(const Paint& paint, Vec2 p) {
        if constexpr (std::is_same_v<Paint, Color>) {
            return paint;
        } else {
            return paint(p);
        }
    }
    void BlendPixel(int x, int y, Color c, float coverage);
    template <class Coverage, class Paint>
    void Cover(Box bounds, const Coverage& coverage, const Paint& paint);

    int m_width, m_height;
    Vec2 m_origin;
    float m_scale = 1;
    std::vector<float> m_rgba;  // premultiplied
};

inline void Canvas::BlendPixel(int x, int y, Color c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* px = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    px[0] = c.r * a + px[0] * (1 - a);
    px[1] = c.g * a + px[1] * (1 - a);
    px[2] = c.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
}

template <class Coverage, class Paint>
void Canvas::Cover(Box bounds, const Coverage& coverage, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(m_origin.x + bounds.x0 * m_scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(m_origin.y + bounds.y0 * m_scale)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(m_origin.x + bounds.x1 * m_scale)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(m_origin.y + bounds.y1 * m_scale)) + 1);
    const float inv = 1 / m_scale;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p = {(static_cast<float>(x) + 0.5f - m_origin.x) * inv,
                            (static_cast<float>(y) + 0.5f - m_origin.y) * inv};
            const float c = coverage(p);
            if (c > 0) BlendPixel(x, y, PaintAt(paint, p), c);
        }
    }
}

template <Shape S, class Paint>
void Canvas::Fill(const S& shape, const Paint& paint, float opacity) {
    Cover(
        shape.Bounds(), [&](Vec2 p) { return Clamp01(0.5f - shape(p) * m_scale) * opacity; }, paint);
}

template <Shape S, class Paint>
void Canvas::FillSoft(const S& shape, const Paint& paint, float blur, float opacity) {
    const float edge = std::max(blur, 0.5f / m_scale);
    Cover(
        shape.Bounds().Grown(edge), [&](Vec2 p) { return (1 - Smoothstep(-edge, edge, shape(p))) * opacity; },
        paint);
}

}  // namespace artgen
