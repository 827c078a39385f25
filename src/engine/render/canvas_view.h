#pragma once
// Where the 1080 x 1920 design canvas lands on an output of some pixel size: scaled to fit,
// centred, letter-boxed, inside the output's safe area (clear of a phone's notch and rounded
// corners, in output pixels). Converts both ways; pure arithmetic.

#include <algorithm>
#include <optional>

#include "engine/core/math.h"

namespace engine {

inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;

struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

struct CanvasView {
    int outputWidth = static_cast<int>(kDesignWidth);
    int outputHeight = static_cast<int>(kDesignHeight);
    float scale = 1;  // pixels per canvas unit
    float offsetX = 0, offsetY = 0;

    static CanvasView Fit(int width, int height, Insets safe = {}) {
        CanvasView v;
        v.outputWidth = std::max(1, width);
        v.outputHeight = std::max(1, height);
        const float w = static_cast<float>(std::max(1, v.outputWidth - safe.left - safe.right));
        const float h = static_cast<float>(std::max(1, v.outputHeight - safe.top - safe.bottom));
        v.scale = std::min(w / kDesignWidth, h / kDesignHeight);
        v.offsetX = static_cast<float>(safe.left) + (w - kDesignWidth * v.scale) / 2;
        v.offsetY = static_cast<float>(safe.top) + (h - kDesignHeight * v.scale) / 2;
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
