#include "app/window_loop.h"

#include "engine/core/engine.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"

namespace app {

WindowLoop::WindowLoop(engine::Engine& engine)
    : m_engine(engine), m_window(std::make_unique<engine::GameWindow>(engine)) {}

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
