/*
 * Runs the game's SDL window: it starts SDL's video, makes window and renderer, turns input into
 * engine calls and paints the scene. PumpEvents passes queued events to Handle, which sorts them
 * into presses, scrolls, keys, pauses and size changes. ScreenSizeChanged works out m_view, which
 * ToCanvas then uses to place every pointer event, so it has to run after a new renderer or size.
 * Handle sets m_redraw when the picture must be painted again though the scene is unchanged, and
 * Draw reads it. Video, window and drawer are made in that order and released in reverse.
 */
#include "engine/render/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/context_loss.h"
#include "engine/render/drawing_surface.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/safe_area.h"
#include "engine/render/scene_drawer.h"

namespace engine {

void GameWindow::DestroyWindow::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

namespace {

// SDL opens the X server's input method in the locale the environment names, which reads and
// parses that locale's whole table of compose sequences: a good part of the window's start. The
// game takes no typed text, so the C locale's short table does; the environment is as it was
// once the video has started.
class PlainInputMethod {
public:
    PlainInputMethod() {
#ifndef __EMSCRIPTEN__
        // Copied into a string because setenv may invalidate the pointer getenv returned. If the
        // variable is not set, m_was stays absent.
        if (const char* was = std::getenv("LC_ALL")) m_was = was;
        setenv("LC_ALL", "C", 1);
#endif
    }
    ~PlainInputMethod() {
#ifndef __EMSCRIPTEN__
        // An absent m_was means the variable was not set before. It is removed again then, as an
        // empty LC_ALL would not be the same environment.
        if (m_was)
            setenv("LC_ALL", m_was->c_str(), 1);
        else
            unsetenv("LC_ALL");
#endif
    }
    // A copy would put the variable back a second time, perhaps over a later change.
    PlainInputMethod(const PlainInputMethod&) = delete;
    PlainInputMethod& operator=(const PlainInputMethod&) = delete;

private:
    std::optional<std::string> m_was;
};

bool StartVideo() {
    // Lives until the function returns, so LC_ALL is put back after SDL_InitSubSystem has
    // finished, whether it succeeded or not.
    const PlainInputMethod plain;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// The destructor does not run for a constructor that throws, so the failure paths below quit the
// video subsystem themselves. The engine is held by reference, here and in the scroll callback of
// m_press, and must outlive the window.
GameWindow::GameWindow(Engine& engine, const WindowOptions& options)
    : m_engine(engine),
      m_options(options),
      m_press([&engine](Vec2 at, float dy) { return engine.Scroll(at.x, at.y, dy); }) {
    if (!StartVideo()) throw NoDisplayError(std::string("no usable video device: ") + SDL_GetError());
    // Without a display SDL falls back to a driver that draws nowhere; a window no one sees is
    // worse than an error. Asked for by name (SDL_VIDEODRIVER), it is meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_GetHint also sees the environment variable of the same name, so a driver named either
    // way is accepted.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no usable video device: no display found (SDL fell back to its \"" + driver +
                             "\" driver)");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const RendererVerdict verdict = ChooseRenderer(options.renderer, SDL_GetCurrentVideoDriver());
    Log::Info(std::string("renderer: ") + RendererKindName(verdict.kind) + " (" + verdict.reason + ")");
    // A forced choice beats SDL's own variables; the automatic one leaves them the last word.
    const SDL_HintPriority priority =
        options.renderer == RendererKind::Auto ? SDL_HINT_NORMAL : SDL_HINT_OVERRIDE;
    // SDL reads the render driver hint when it creates a renderer, so the hints have to be in
    // place before MakeDrawer runs.
    if (verdict.kind == RendererKind::Software) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", priority);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", priority);
    }
    try {
        OpenWindow();
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // MakeDrawer reads m_gpu, so it is set first. It stays set for the renderers RenewRenderer
    // makes later.
    m_gpu = verdict.kind == RendererKind::Gpu;
    try {
        m_drawer = MakeDrawer();
    } catch (...) {
        // Left to the member's own destructor, the window would be destroyed after the video
        // subsystem it belongs to had quit.
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    ContextLoss::Watch();
    // SDL gives a refresh rate of 0 when it does not know it; the engine then keeps the rate it
    // has.
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window.get()), &mode) == 0 &&
        mode.refresh_rate > 0)
        m_engine.SetRefreshRate(mode.refresh_rate);
    ScreenSizeChanged();
    // Attached last: an error thrown further up leaves the engine with no pointer to a half-built
    // window.
    m_engine.SetDrawer(this);
}

// Serves the constructor and RenewRenderer alike, so title and size come from m_options and not
// from parameters.
void GameWindow::OpenWindow() {
    DrawingSurface::AskForColourOnly();
    m_window.reset(SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_options.width, m_options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) throw RenderError(std::string("cannot open the window: ") + SDL_GetError());
}

void GameWindow::SetTitle(const std::string& title) {
    // OpenWindow takes the title from the options, so a window opened by RenewRenderer has the
    // current one.
    m_options.title = title;
    SDL_SetWindowTitle(m_window.get(), title.c_str());
}

// Asks for an accelerated renderer when m_gpu is set, and if SDL has none tries again without that
// flag, which lets it pick a software one. Both attempts ask for vsync, so presenting a frame may
// wait for the display. The drawer takes ownership of the renderer.
std::unique_ptr<SceneDrawer> GameWindow::MakeDrawer() {
    const Uint32 kind = m_gpu ? SDL_RENDERER_ACCELERATED : 0;
    sdl::RendererPtr renderer(SDL_CreateRenderer(m_window.get(), -1, kind | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer && kind) renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) throw RenderError(std::string("cannot make the window's renderer: ") + SDL_GetError());
    return std::make_unique<SceneDrawer>(std::move(renderer));
}

// Every texture and shader went with the old device: the drawer and all it made start again.
void GameWindow::RenewRenderer() {
    // SDL allows one renderer per window, and the drawer owns it. The old one has to go before
    // MakeDrawer makes another, and before its window is destroyed.
    m_drawer.reset();
    if (ContextLoss::RenewWindowToo()) {
        m_window.reset();
        OpenWindow();
    }
    m_drawer = MakeDrawer();
    ContextLoss::Watch();
    Log::Info("renderer made anew");
    // The new drawer has not been told the safe area, and a new window may differ in size. This
    // passes both on and asks for a full redraw.
    ScreenSizeChanged();
}

GameWindow::~GameWindow() {
    // Another drawer may have been attached since; that one is left in place.
    if (m_engine.Drawer() == this) m_engine.SetDrawer(nullptr);
    // Members are destroyed after this body, which would be after SDL_QuitSubSystem, so renderer
    // and window are released by hand first.
    m_drawer.reset();
    m_window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measures the output again and fits the canvas into it. A window 540 points wide with 1080 output
// pixels has density 2, so a top inset of 30 points becomes 60 pixels. A width of 0 points takes
// density 1 and avoids the division. Needs both m_window and m_drawer.
void GameWindow::ScreenSizeChanged() {
    int w = 0, h = 0, points = 0, unused = 0;
    SDL_GetRendererOutputSize(m_drawer->Renderer(), &w, &h);
    SDL_GetWindowSize(m_window.get(), &points, &unused);
    // Window points to output pixels: they differ on high-density screens.
    const float density = points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1;
    const Insets inPoints = SafeArea::WindowInsets();
    const auto pixels = [density](int v) {
        return static_cast<int>(std::lround(static_cast<float>(v) * density));
    };
    const Insets safe{pixels(inPoints.top), pixels(inPoints.right), pixels(inPoints.bottom),
                      pixels(inPoints.left)};
    m_drawer->SetSafeArea(safe);
    m_view = CanvasView::Fit(w, h, safe);
    m_engine.SetScreenSize(m_view.outputWidth, m_view.outputHeight);
    m_drawer->ForgetScreen();
    m_redraw = true;
}

// A quit event ends the loop at once, leaving later events unhandled.
bool GameWindow::PumpEvents() {
    SDL_Event event;
    while (!m_closed && SDL_PollEvent(&event)) Handle(event);
    return !m_closed;
}

// The null event pointer leaves the event in SDL's queue for PumpEvents to find. SDL counts in
// whole milliseconds: 1500 microseconds become (1500 + 999) / 1000 = 2, and long waits are capped
// to fit an int. Zero returns at once.
void GameWindow::WaitForEvents(std::int64_t micros) {
    if (micros < 0)
        SDL_WaitEvent(nullptr);
    else if (micros > 0)  // rounded up: waking before a due time would only run an idle frame
        SDL_WaitEventTimeout(nullptr,
                             static_cast<int>(std::min<std::int64_t>((micros + 999) / 1000, INT32_MAX)));
}

void GameWindow::Handle(const SDL_Event& event) {
    // Minimising and entering the background can both report the same pause. The engine hears of
    // changes alone, so two pauses in a row reach it as one, and the first resume ends them.
    const auto pause = [this](bool paused) {
        if (m_paused == paused) return;
        m_paused = paused;
        m_engine.Pause(paused);
    };
    switch (event.type) {
        case SDL_QUIT:
            m_closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // SDL sends this for size changes made by the player, the system or the program.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ScreenSizeChanged();
                    break;
                // The system may have lost what the window showed, so it is painted again even if
                // the engine is not dirty.
                case SDL_WINDOWEVENT_EXPOSED:
                    m_drawer->ForgetScreen();
                    m_redraw = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    pause(false);
                    m_drawer->ForgetScreen();
                    m_redraw = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            RenewRenderer();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        // Touches arrive as finger events too; their mouse copies are dropped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Press(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
                      static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering and belongs to no press.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                Press(Phase::Move, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its turns with the opposite sign; negating turns -1 back
                // into 1, so positive means up on either setting.
                const int clicks =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                const int x = event.wheel.mouseX, y = event.wheel.mouseY;
#else
                // Older SDL events lack the pointer's place, so its present one is used, which may
                // have moved since the wheel turned.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
#endif
                Wheel(static_cast<float>(x), static_cast<float>(y), static_cast<float>(clicks));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL can also make finger events out of mouse ones. Those are dropped, since the
            // mouse cases above have handled the press.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                // Finger positions are fractions of the window: 0.5 across a window of 540 points
                // is 270, the same unit the mouse events use.
                int w = 0, h = 0;
                SDL_GetWindowSize(m_window.get(), &w, &h);
                const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                                    : event.type == SDL_FINGERUP ? Phase::Up
                                                                 : Phase::Move;
                Press(phase, event.tfinger.x * static_cast<float>(w),
                      event.tfinger.y * static_cast<float>(h));
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                const char* name = SDL_GetKeyName(event.key.keysym.sym);
                // SDL gives an empty name for a key it does not know; such a key is dropped.
                if (name && *name) m_engine.PressKey(name);
            }
            break;
        default:
            break;
    }
}

// Goes from points to output pixels and then through m_view. With 1080 output pixels over 540
// points, x = 100 becomes pixel 200. A window without area maps nothing, which also avoids
// dividing by zero.
std::optional<Vec2> GameWindow::ToCanvas(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    if (w <= 0 || h <= 0) return std::nullopt;
    // Window points to output pixels: they differ on high-density screens.
    const float px = windowX * static_cast<float>(m_view.outputWidth) / static_cast<float>(w);
    const float py = windowY * static_cast<float>(m_view.outputHeight) / static_cast<float>(h);
    return m_view.ToCanvas(px, py);
}

// A press is a tap where it is released, unless it dragged something that scrolls; one released
// outside the canvas ends where it last was inside it, and taps nothing.
void GameWindow::Press(Phase phase, float windowX, float windowY) {
    const std::optional<Vec2> at = ToCanvas(windowX, windowY);
    // Keeps its value while the pointer is outside, so Move and Up then work with the last point
    // inside the canvas.
    if (at) m_pressAt = *at;
    switch (phase) {
        case Phase::Down:
            if (at) m_press.Down(*at);
            break;
        case Phase::Move:
            m_press.Move(m_pressAt);
            break;
        case Phase::Up:
            // Up is called before `at` is tested, so the gesture ends even when the release is
            // outside the canvas; the tap alone depends on `at`.
            if (m_press.Up(m_pressAt) && at) m_engine.Tap(at->x, at->y);
            break;
    }
}

void GameWindow::Wheel(float windowX, float windowY, float clicks) {
    if (const std::optional<Vec2> at = ToCanvas(windowX, windowY))
        m_engine.Scroll(at->x, at->y, clicks * kWheelStep);
}

// The file is written by the next Draw, which a waiting capture forces to paint even a still or
// minimised window.
void GameWindow::RequestCapture(std::string file) {
    m_captures.push_back(std::move(file));
}

void GameWindow::Draw(Engine& engine) {
    // Asked before either early return. When a minimised window skips the frame, m_redraw
    // remembers in its place that there is something to show.
    const bool dirty = engine.TakeDirty();
    if (!dirty && !m_redraw && m_captures.empty()) return;
    if (m_captures.empty() && (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_MINIMIZED)) {
        m_redraw = true;  // shown again on restore
        return;
    }
    m_redraw = false;
    m_drawer->DrawFrame(engine);
    // Saved before presenting, because SDL treats the back buffer's contents as invalid
    // afterwards. A file that fails is logged and the rest are still written.
    for (const std::string& file : m_captures) {
        std::string error;
        if (!m_drawer->SavePng(file, error)) Log::Error("screen capture failed: " + error);
    }
    m_captures.clear();
    SDL_RenderPresent(m_drawer->Renderer());
    if (m_framesDrawn++ == 0) Log::Info("first frame drawn");
}

}  // namespace engine
