#include "app/window_loop.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"
#include "engine/render/render_error.h"

namespace app {

namespace {
std::unique_ptr<engine::GameWindow> OpenWindow(engine::Engine& engine) {
    try {
        return std::make_unique<engine::GameWindow>(engine);
    } catch (const engine::NoDisplayError& e) {
        throw std::runtime_error(std::string(e.what()) + "; use --headless to run without a window");
    }
}
}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine) : m_engine(engine), m_window(OpenWindow(engine)) {}

WindowLoop::~WindowLoop() = default;

int WindowLoop::Run() {
    engine::FramePacer pacer;
    while (m_window->PumpEvents()) {
        m_engine.TickMicros(pacer.BeginFrame());
        if (m_engine.QuitRequested()) return 0;
        m_window->WaitForEvents(pacer.MicrosUntilNextFrame());
    }
    m_engine.Quit();
    return 0;
}

}  // namespace app
