// The desktop's side of the loop: frames paced by the clock, none while the screen is still.
// The sound device opens once the first frame is on screen: finding and opening it (and
// decoding the tune for it) takes from a few to a hundred milliseconds the player would spend
// looking at an empty window.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/window_loop.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/game_window.h"

namespace app {

int WindowLoop::Run() {
    engine::Audio().OpenDevice();  // the scene's start drew the first frame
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

}  // namespace app
