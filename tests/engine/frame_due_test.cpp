// When the engine says its next frame is due: at once while something changes, at the nearest
// timed sequence or request otherwise, never when nothing waits. The window sleeps on it.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

class Waiter final : public Component {
    ENGINE_COMPONENT(Waiter)
public:
    Sequence Wait(float seconds) { co_await WaitSeconds(seconds); }
    std::int64_t pollUs = -1;  // asks for a frame within this every frame, when set
    void Update(float) override {
        if (pollUs >= 0) GetObject()->GetEngine()->RequestFrameWithin(pollUs);
    }
};

TEST(FrameDue, FollowsChangesSequencesAndRequests) {
    auto eng = testing_support::MakeEngine();
    auto* waiter = eng->CreateObject("waiter")->AddComponent<Waiter>();
    eng->TickMicros(0);  // draws what changed before it; nothing is left to do
    EXPECT_EQ(eng->MicrosUntilDue(), std::nullopt) << "nothing waits: sleep until input";

    waiter->StartSequence(waiter->Wait(2));
    eng->TickMicros(500000);
    EXPECT_EQ(eng->MicrosUntilDue(), 1500000);
    waiter->pollUs = 40000;
    eng->TickMicros(500000);
    EXPECT_EQ(eng->MicrosUntilDue(), 40000) << "the nearer of the two";
    waiter->pollUs = -1;
    eng->TickMicros(1000000);  // the sequence ends: its last step was a change
    EXPECT_EQ(eng->MicrosUntilDue(), 0);
    eng->TickMicros(16667);
    EXPECT_EQ(eng->MicrosUntilDue(), std::nullopt);

    waiter->pollUs = 0;  // a poller that wants every frame
    eng->TickMicros(16667);
    EXPECT_EQ(eng->MicrosUntilDue(), 0);
}

}  // namespace
