#pragma once
// The windowed game: the window opens before the scene starts, so the scene sees the real
// screen size; then frames run until the window is closed or the game quits. Closing sends the
// engine its quit event. On the desktop Run paces frames at 60 a second while something moves
// and runs none on a still screen (it sleeps until input or the engine's next due time); in
// the browser the page's animation frames drive them. Knows nothing of the game.

#include <memory>
#include <string>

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

    // Runs frames until the window closes; the exit status. In the browser it returns at once
    // and the page's animation frames run the frames: the caller keeps the loop and its engine.
    int Run();

    // One frame: the waiting events, then a tick of the real time since the last frame. False
    // once the window has closed or the game has quit.
    bool Frame(engine::FramePacer& pacer);

private:
    void WaitForNextFrame(engine::FramePacer& pacer);
    // The window's title is the app's name in the language in use, renamed when it changes.
    void FollowLanguage();

    engine::Engine& m_engine;
    std::unique_ptr<engine::GameWindow> m_window;
    std::string m_language;  // the one the title is in
};

}  // namespace app
