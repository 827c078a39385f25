// The window's pacer: a stall of the process is clamped so the game does not leap, but a sleep
// the loop chose because nothing was due is time the next frame must cover, or waits would
// stretch by every sleep.

#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::FramePacer;

TEST(FramePacer, AStallIsClampedButAChosenSleepIsCovered) {
    FramePacer pacer;
    pacer.BeginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(pacer.BeginFrame(), FramePacer::kMaxFrameUs);

    pacer.AllowGap(400000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::int64_t covered = pacer.BeginFrame();
    EXPECT_GE(covered, 300000);
    EXPECT_LE(covered, 400000 + FramePacer::kMaxFrameUs);

    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(pacer.BeginFrame(), FramePacer::kMaxFrameUs) << "a gap is allowed once";
}

}  // namespace
