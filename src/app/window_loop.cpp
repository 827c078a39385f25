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

bool WindowLoop::Frame(engine::FramePacer& pacer) {
    if (!m_window->PumpEvents()) {
        m_engine.Quit();
        return false;
    }
    m_engine.TickMicros(pacer.BeginFrame());
    return !m_engine.QuitRequested();
}

#ifndef __EMSCRIPTEN__
int WindowLoop::Run() {
    engine::FramePacer pacer;
    while (Frame(pacer)) m_window->WaitForEvents(pacer.MicrosUntilNextFrame());
    return 0;
}
#endif

}  // namespace app
