/*
 * Measures frames against a due time that moves on by a fixed period, so a slightly late frame
 * does not shift those after it.
 */
#include "engine/render/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : m_periodUs(1000000 / std::max(1, framesPerSecond)), m_lastUs(NowMicros()), m_dueUs(m_lastUs) {}

std::int64_t FramePacer::NowMicros() {
    static const double kMicrosPerTick = 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) * kMicrosPerTick);
}

std::int64_t FramePacer::BeginFrame() {
    const std::int64_t now = NowMicros();
    // The allowance from AllowGap serves one frame: after a gap of 500000, this frame may report
    // up to 600000 microseconds, the next 100000 again.
    const std::int64_t elapsed = std::clamp<std::int64_t>(now - m_lastUs, 0, kMaxFrameUs + m_gapUs);
    m_gapUs = 0;
    m_lastUs = now;
    m_dueUs += m_periodUs;
    if (m_dueUs < now) m_dueUs = now + m_periodUs;  // fell behind: start the rhythm again
    return elapsed;
}

std::int64_t FramePacer::MicrosUntilNextFrame() const {
    return std::max<std::int64_t>(0, m_dueUs - NowMicros());
}

}  // namespace engine
