#include "app/window_loop.h"

#include <algorithm>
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
        throw std::runtime_error(std::string(e.what()) + "; use --headless to run without a window");
    }
}
}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine, engine::RendererKind renderer)
    : m_engine(engine), m_window(OpenWindow(engine, renderer)) {}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::Frame(engine::FramePacer& pacer) {
    if (!m_window->PumpEvents() || engine::StopSignal::Received()) {
        m_engine.Quit();
        return false;
    }
    m_engine.TickMicros(pacer.BeginFrame());
    return !m_engine.QuitRequested();
}

#ifndef __EMSCRIPTEN__
int WindowLoop::Run() {
    engine::FramePacer pacer;
    while (Frame(pacer)) WaitForNextFrame(pacer);
    return 0;
}

void WindowLoop::WaitForNextFrame(engine::FramePacer& pacer) {
    const std::optional<std::int64_t> due = m_engine.MicrosUntilDue();
    if (due && *due == 0) {
        m_window->WaitForEvents(pacer.MicrosUntilNextFrame());  // something moves: the next beat
        return;
    }
    // A still screen: no frame until input or the next due time, which the frame may then cover.
    pacer.AllowGap(due.value_or(0));
    m_window->WaitForEvents(due ? std::max(*due, pacer.MicrosUntilNextFrame()) : -1);
}
#endif

}  // namespace app
