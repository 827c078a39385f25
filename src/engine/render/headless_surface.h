#pragma once
// The headless target: the scene drawn by the software renderer onto a memory surface of the
// engine's screen size, with no display. Attaches itself as the engine's drawer but draws only
// when asked (a driver screenshot, a capture request, a check), so headless frames stay cheap.
// Nothing is made before the first draw.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/canvas_view.h"
#include "engine/render/screen_capture.h"
#include "engine/render/text_layout.h"

struct SDL_Surface;

namespace engine {

class SceneDrawer;
class Text;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class HeadlessSurface final : public CapturingDrawer {
public:
    explicit HeadlessSurface(Engine& engine);
    ~HeadlessSurface() override;
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    // Draws the scene now. Throws RenderError (no font, no renderer).
    void DrawFrame();
    // Forgets the pictures of poses and the kept still layer, as a new level's first frame finds them.
    void DropKeptPictures();
    // See SceneDrawer::SetKeepPictures.
    void SetKeepPictures(bool keep);
    // How many pictures of poses are kept.
    std::size_t KeptPoses() const;
    // See SceneDrawer::KeptScreenBytes.
    std::size_t KeptScreenBytes() const;
    // Draws the scene and writes it as a PNG; false with `error` set.
    bool Screenshot(const std::string& file, std::string& error);
    // See SceneDrawer::LaidOut; absent before the first draw.
    std::optional<TextLayout> LaidOut(const Text& text) const;

    // The last frame drawn; (0,0,0,0) outside it.
    Rgba Pixel(int x, int y) const;
    int Width() const;
    int Height() const;
    const CanvasView& View() const;

    void Draw(Engine& engine) override;  // writes the captures requested this frame
    void RequestCapture(std::string file) override;

private:
    void Prepare();
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };

    Engine& m_engine;
    std::unique_ptr<SDL_Surface, FreeSurface> m_surface;
    std::unique_ptr<SceneDrawer> m_drawer;  // owns the renderer on m_surface
    std::vector<std::string> m_captures;
    bool m_keep = true;
};

}  // namespace engine
