/*
 * Opens the window and runs single frames for the platform's Run: waiting events first, then one
 * engine tick of the time the pacer gives.
 */
#include "app/window_loop.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/stop_signal.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"
#include "engine/render/render_error.h"

namespace app {

namespace {
std::unique_ptr<engine::GameWindow> OpenWindow(engine::Engine& engine, engine::RendererKind renderer) {
    try {
        return std::make_unique<engine::GameWindow>(engine, engine::WindowOptions{.renderer = renderer});
    } catch (const engine::NoDisplayError& e) {
        // Only a missing display gets this hint; other errors pass through unchanged.
        throw std::runtime_error(std::string(e.what()) + "; use --headless to run without a window");
    }
}
}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine, engine::RendererKind renderer)
    : m_engine(engine), m_window(OpenWindow(engine, renderer)) {}

// Defined here because destroying the unique_ptr needs the complete GameWindow, which the header
// only declares.
WindowLoop::~WindowLoop() = default;

bool WindowLoop::Frame(engine::FramePacer& pacer) {
    if (!m_window->PumpEvents() || engine::StopSignal::Received()) {
        m_engine.Quit();
        return false;
    }
    m_engine.TickMicros(pacer.BeginFrame());
    // The tick itself may have asked to quit, so this is read after it.
    return !m_engine.QuitRequested();
}

}  // namespace app
