#pragma once
// Paces the window's frames at a fixed rate without drift: says how much real time the next
// frame covers and how long to wait before it. Long stalls are clamped so the game does not
// leap after a pause in the process; a sleep the caller chose (nothing was due before) is not a
// stall. Only measures: the caller does the waiting.

#include <cstdint>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);

    // Starts a frame: microseconds of real time since the last one (at most kMaxFrameUs).
    std::int64_t BeginFrame();
    // Microseconds until the next frame is due; 0 when it is already late.
    std::int64_t MicrosUntilNextFrame() const;
    // The caller is about to sleep up to `us` on purpose: the next frame may cover that much more.
    void AllowGap(std::int64_t us) { m_gapUs = us; }

    static constexpr std::int64_t kMaxFrameUs = 100000;

private:
    static std::int64_t NowMicros();

    std::int64_t m_periodUs;
    std::int64_t m_lastUs;
    std::int64_t m_dueUs;
    std::int64_t m_gapUs = 0;
};

}  // namespace engine
