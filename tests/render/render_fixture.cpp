/*
 * Stands up an engine with a 1080 x 1920 canvas on a 540 x 960 headless surface, and translates
 * between canvas coordinates and surface pixels. SetUp has to run before the other fixture
 * methods, because they use the canvas and the surface it creates. Widgets are placed by a canvas
 * rect, drawn by the surface, and read back through the surface's own view.
 */
#include "render/render_fixture.h"

#include <cmath>
#include <cstdlib>

#include "camera/register.h"
#include "engine/anim/register.h"
#include "engine/render/register.h"

namespace render_testing {

using namespace engine;

bool Near(Rgba got, Rgba want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

Rgba Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

void RenderTest::SetUp() {
    eng = testing_support::MakeEngine();
    RegisterAnimComponents(eng->Registry());
    RegisterRenderComponents(eng->Registry());
    Utils::RegisterCameraHelpers(eng->Registry());
    eng->SetScreenSize(540, 960);
    // The canvas is placed by its centre, so half its size puts its top-left corner at (0, 0).
    canvas = eng->CreateObject("Canvas");
    canvas->localPosition = {540, 960, 0};
    canvas->size = {1080, 1920};
    surface = std::make_unique<HeadlessSurface>(*eng);
}

Object& RenderTest::AddObject(const std::string& name, Rect rect, Object* parent) {
    Object* p = parent ? parent : canvas;
    Object* o = p->CreateChild(name);
    const Vec3 origin = p->WorldPosition(), scale = p->WorldScale();
    // A rect's corner becomes a centre relative to the parent, in the parent's scale. With the
    // parent at (540, 960) and scale 1, {100, 100, 200, 200} lands at (-340, -760).
    o->localPosition = {(rect.x + rect.w / 2 - origin.x) / scale.x,
                        (rect.y + rect.h / 2 - origin.y) / scale.y, 0};
    o->size = {rect.w / scale.x, rect.h / scale.y};
    return *o;
}

Image& RenderTest::AddImage(const std::string& name, Rect rect, Color color, Object* parent) {
    auto* image = AddObject(name, rect, parent).AddComponent<Image>();
    image->color = color;
    return *image;
}

Rgba RenderTest::At(float x, float y) const {
    const CanvasView& v = surface->View();
    return surface->Pixel(static_cast<int>(std::floor(v.offsetX + x * v.scale)),
                          static_cast<int>(std::floor(v.offsetY + y * v.scale)));
}

int RenderTest::CountIn(Rect rect, const std::function<bool(Rgba)>& test) const {
    const CanvasView& v = surface->View();
    const Rect px = v.ToPixels(rect);
    int count = 0;
    // Rounding the start up and the end down leaves out pixels the rect only partly covers: 0.5 to
    // 3.5 counts pixels 1 and 2.
    for (int y = static_cast<int>(std::ceil(px.y)); y < static_cast<int>(px.y + px.h); ++y)
        for (int x = static_cast<int>(std::ceil(px.x)); x < static_cast<int>(px.x + px.w); ++x)
            if (test(surface->Pixel(x, y))) ++count;
    return count;
}

}  // namespace render_testing
