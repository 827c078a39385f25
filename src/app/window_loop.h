#pragma once
// The windowed game: the window opens before the scene starts, so the scene sees the real
// screen size; then frames run, paced at 60 a second, until the window is closed or the game
// quits. Closing sends the engine its quit event. Knows nothing of the game.

#include <memory>

namespace engine {
class Engine;
class GameWindow;
}  // namespace engine

namespace app {

class WindowLoop {
public:
    // Opens the window; throws engine::RenderError, or std::runtime_error pointing to --headless
    // when there is no display.
    explicit WindowLoop(engine::Engine& engine);
    ~WindowLoop();

    // Runs frames until the window closes; the exit status.
    int Run();

private:
    engine::Engine& m_engine;
    std::unique_ptr<engine::GameWindow> m_window;
};

}  // namespace app
