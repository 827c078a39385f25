/*
 * Opens the game's window and runs single frames for it, keeping its title in the current
 * language. Each platform's Run calls Frame repeatedly until it returns false.
 */
#include "app/window_loop.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/stop_signal.h"
#include "engine/core/texts.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"
#include "engine/render/render_error.h"

namespace app {

namespace {
std::unique_ptr<engine::GameWindow> OpenWindow(engine::Engine& engine, engine::RendererKind renderer) {
    try {
        return std::make_unique<engine::GameWindow>(
            engine, engine::WindowOptions{.title = engine::Tr("app.name"), .renderer = renderer});
    } catch (const engine::NoDisplayError& e) {
        // Only a missing display is reworded, as --headless helps there; other errors pass through
        // unchanged.
        throw std::runtime_error(std::string(e.what()) + "; use --headless to run without a window");
    }
}
}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine, engine::RendererKind renderer)
    : m_engine(engine), m_window(OpenWindow(engine, renderer)), m_language(engine::Texts::Language()) {}

// Defined here because destroying the unique_ptr needs the complete GameWindow, which the header
// only declares.
WindowLoop::~WindowLoop() = default;

bool WindowLoop::Frame(engine::FramePacer& pacer) {
    if (!m_window->PumpEvents() || engine::StopSignal::Received()) {
        m_engine.Quit();
        return false;
    }
    m_engine.TickMicros(pacer.BeginFrame());
    // Comes after the tick, so a language switched during it reaches the title in the same frame.
    FollowLanguage();
    return !m_engine.QuitRequested();
}

void WindowLoop::FollowLanguage() {
    if (engine::Texts::Language() == m_language) return;
    m_language = engine::Texts::Language();
    m_window->SetTitle(engine::Tr("app.name"));
}

}  // namespace app
