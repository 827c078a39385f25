#pragma once
// A canvas of the design size on a 540 x 960 headless surface, and helpers to place widgets by
// their canvas rect and to read back what was drawn under a canvas point.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/headless_surface.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

namespace render_testing {

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// Within a couple of levels per channel: renderers round blends differently.
bool Near(engine::Rgba got, engine::Rgba want, int tolerance = 3);
engine::Rgba Rgb(int r, int g, int b);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;

    // An object whose rect is `rect` (top-left and size on the canvas) under `parent`.
    engine::Object& AddObject(const std::string& name, engine::Rect rect, engine::Object* parent = nullptr);
    engine::Image& AddImage(const std::string& name, engine::Rect rect, engine::Color color,
                            engine::Object* parent = nullptr);
    void Draw() { surface->DrawFrame(); }
    // The pixel under a canvas point.
    engine::Rgba At(float x, float y) const;
    // How many pixels under the canvas rect satisfy `test`.
    int CountIn(engine::Rect rect, const std::function<bool(engine::Rgba)>& test) const;

    std::unique_ptr<engine::Engine> eng;
    engine::Object* canvas = nullptr;
    std::unique_ptr<engine::HeadlessSurface> surface;
};

}  // namespace render_testing
