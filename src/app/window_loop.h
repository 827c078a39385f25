#pragma once
// The windowed game: the window opens before the scene starts, so the scene sees the real
// screen size; then frames run, paced at 60 a second while something moves and not at all on a
// still screen (the loop sleeps until input or the engine's next due time), until the window is
// closed or the game quits. Closing sends the engine its quit event. Knows nothing of the game.

#include <memory>

#include "engine/render/renderer_choice.h"

namespace engine {
class Engine;
class FramePacer;
class GameWindow;
}  // namespace engine

namespace app {

class WindowLoop {
public:
    // Opens the window; throws engine::RenderError, or std::runtime_error pointing to --headless
    // when there is no display.
    WindowLoop(engine::Engine& engine, engine::RendererKind renderer);
    ~WindowLoop();

    // Runs frames until the window closes; the exit status.
    int Run();

private:
    void WaitForNextFrame(engine::FramePacer& pacer);

    engine::Engine& m_engine;
    std::unique_ptr<engine::GameWindow> m_window;
};

}  // namespace app
