#pragma once
// The game window: a resizable portrait window whose renderer shows the design canvas scaled to
// fit and letter-boxed. Attaches itself as the engine's drawer and redraws only frames in which
// something changed or animates (the engine's dirty flag), or after a resize or expose, so a
// still screen draws nothing. Turns window input into engine input: mouse and touch taps in
// canvas coordinates, drags and wheel turns as scrolls, key presses by SDL key name (repeats
// ignored), minimise and restore as
// application pause and resume. A reset device (a lost and restored WebGL context) gets a new
// renderer. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/canvas_view.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/drag_gesture.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SceneDrawer;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Meowsum";
    RendererKind renderer = RendererKind::Auto;
};

class GameWindow final : public CapturingDrawer {
public:
    // Opens the window and sets the engine's screen size; throws RenderError.
    explicit GameWindow(Engine& engine, const WindowOptions& options = {});
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands every waiting event to the engine; false once the window was closed.
    bool PumpEvents();
    // Sleeps up to `micros` (negative: until an event), waking early when an event arrives.
    void WaitForEvents(std::int64_t micros);
    // The window's name (in the browser, the page's title), now and after a renewed window.
    void SetTitle(const std::string& title);

    void Draw(Engine& engine) override;
    void RequestCapture(std::string file) override;
    std::uint64_t FramesDrawn() const { return m_framesDrawn; }

private:
    void Handle(const SDL_Event& event);
    // Window points to canvas units; absent outside the canvas.
    std::optional<Vec2> ToCanvas(float windowX, float windowY) const;
    enum class Phase { Down, Move, Up };
    void Press(Phase phase, float windowX, float windowY);
    // A wheel turn with the pointer at (windowX, windowY): `clicks` up when positive.
    void Wheel(float windowX, float windowY, float clicks);
    void ScreenSizeChanged();
    void OpenWindow();
    std::unique_ptr<SceneDrawer> MakeDrawer();
    void RenewRenderer();

    Engine& m_engine;
    WindowOptions m_options;
    struct DestroyWindow {
        void operator()(SDL_Window* window) const;
    };
    std::unique_ptr<SDL_Window, DestroyWindow> m_window;
    std::unique_ptr<SceneDrawer> m_drawer;  // owns the window's renderer
    std::vector<std::string> m_captures;
    CanvasView m_view;
    DragGesture m_press;
    Vec2 m_pressAt;  // the last point of the press in the canvas, for a release outside it
    bool m_gpu = false;
    bool m_redraw = true;
    bool m_closed = false;
    bool m_paused = false;
    std::uint64_t m_framesDrawn = 0;
};

}  // namespace engine
