/*
 * Renders the scene in software onto a surface in memory, for screenshots and for reading single
 * pixels. DrawFrame has Prepare make or reuse a surface and drawer of the engine's screen size,
 * then paints; Draw does so only while captures wait. Before the first frame there is no drawer,
 * so the queries answer with empty values.
 */
#include "engine/render/headless_surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/scene_drawer.h"

namespace engine {

void HeadlessSurface::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

HeadlessSurface::HeadlessSurface(Engine& engine) : m_engine(engine) {
    m_engine.SetDrawer(this);
}

HeadlessSurface::~HeadlessSurface() {
    if (m_engine.Drawer() == this) m_engine.SetDrawer(nullptr);
}

// Keeps surface and drawer while the size is unchanged. A screen size of 0 is raised to 1, as a
// renderer needs a surface with pixels.
void HeadlessSurface::Prepare() {
    const int w = std::max(1, m_engine.ScreenWidth()), h = std::max(1, m_engine.ScreenHeight());
    if (m_surface && m_surface->w == w && m_surface->h == h) return;
    // The drawer's renderer paints onto the surface, so it goes first.
    m_drawer.reset();
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) throw RenderError(std::string("cannot make the headless surface: ") + SDL_GetError());
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!renderer) {
        // With the surface left in place, the next call would return early above and DrawFrame
        // would use a null drawer.
        m_surface.reset();
        throw RenderError(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
    m_drawer = std::make_unique<SceneDrawer>(std::move(renderer));
    // A change of size makes a new drawer, so the setting is kept in m_keep and handed on.
    m_drawer->SetKeepPictures(m_keep);
}

void HeadlessSurface::DrawFrame() {
    Prepare();
    m_drawer->DrawFrame(m_engine);
    // SDL queues drawing commands; flushing carries them out, so that Pixel finds them in the
    // surface's memory.
    SDL_RenderFlush(m_drawer->Renderer());
}

void HeadlessSurface::DropKeptPictures() {
    if (m_drawer) m_drawer->DropKeptPictures();
}

void HeadlessSurface::SetKeepPictures(bool keep) {
    m_keep = keep;
    if (m_drawer) m_drawer->SetKeepPictures(keep);
}

std::size_t HeadlessSurface::KeptPoses() const {
    return m_drawer ? m_drawer->Poses().Count() : 0;
}

std::size_t HeadlessSurface::KeptScreenBytes() const {
    return m_drawer ? m_drawer->KeptScreenBytes() : 0;
}

bool HeadlessSurface::Screenshot(const std::string& file, std::string& error) {
    try {
        DrawFrame();
    } catch (const RenderError& e) {
        error = e.what();
        return false;
    }
    return m_drawer->SavePng(file, error);
}

std::optional<TextLayout> HeadlessSurface::LaidOut(const Text& text) const {
    return m_drawer ? m_drawer->LaidOut(text) : std::nullopt;
}

void HeadlessSurface::RequestCapture(std::string file) {
    m_captures.push_back(std::move(file));
}

void HeadlessSurface::Draw(Engine&) {
    if (m_captures.empty()) return;
    try {
        DrawFrame();
        for (const std::string& file : m_captures) {
            std::string error;
            if (!m_drawer->SavePng(file, error)) Log::Error("screen capture failed: " + error);
        }
    } catch (const RenderError& e) {
        Log::Error(std::string("screen capture failed: ") + e.what());
    }
    // Cleared after a failure too, so a capture that cannot be made is not tried again every
    // frame.
    m_captures.clear();
}

Rgba HeadlessSurface::Pixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {};
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    Rgba c;
    SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int HeadlessSurface::Width() const {
    return m_surface ? m_surface->w : 0;
}
int HeadlessSurface::Height() const {
    return m_surface ? m_surface->h : 0;
}

const CanvasView& HeadlessSurface::View() const {
    // Static, so the reference returned before the first draw stays valid.
    static const CanvasView kNone;
    return m_drawer ? m_drawer->View() : kNone;
}

}  // namespace engine
