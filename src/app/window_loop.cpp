#include "app/window_loop.h"

#include "engine/core/engine.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"

namespace app {

WindowLoop::WindowLoop(engine::Engine& engine)
    : m_engine(engine), m_window(std::make_unique<engine::GameWindow>(engine)) {}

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
