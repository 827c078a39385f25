#pragma once
// Where the 1080 x 1920 design canvas lands on an output of some pixel size: scaled to fit,
// centred, letter-boxed. Converts both ways; pure arithmetic.

#include <algorithm>
#include <optional>

#include "engine/core/math.h"

namespace engine {

inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;

struct CanvasView {
    int outputWidth = static_cast<int>(kDesignWidth);
    int outputHeight = static_cast<int>(kDesignHeight);
    float scale = 1;  // pixels per canvas unit
    float offsetX = 0, offsetY = 0;

    static CanvasView Fit(int width, int height) {
        CanvasView v;
        v.outputWidth = std::max(1, width);
        v.outputHeight = std::max(1, height);
        v.scale = std::min(static_cast<float>(v.outputWidth) / kDesignWidth,
                           static_cast<float>(v.outputHeight) / kDesignHeight);
        v.offsetX = (static_cast<float>(v.outputWidth) - kDesignWidth * v.scale) / 2;
        v.offsetY = (static_cast<float>(v.outputHeight) - kDesignHeight * v.scale) / 2;
        return v;
    }

    Rect ToPixels(const Rect& canvas) const {
        return {offsetX + canvas.x * scale, offsetY + canvas.y * scale, canvas.w * scale, canvas.h * scale};
    }
    // The canvas in pixels: the output less its letter-box bars.
    Rect CanvasPixels() const { return ToPixels({0, 0, kDesignWidth, kDesignHeight}); }
    // The canvas point under a pixel; absent on the bars.
    std::optional<Vec2> ToCanvas(float px, float py) const {
        const Vec2 c{(px - offsetX) / scale, (py - offsetY) / scale};
        if (c.x < 0 || c.y < 0 || c.x >= kDesignWidth || c.y >= kDesignHeight) return std::nullopt;
        return c;
    }
};

}  // namespace engine
