/*
 * Tests coroutines that a component starts and the engine resumes as time passes. Host's
 * coroutines note a step number and the engine time in marks, and the fixture advances the clock
 * in whole microseconds, so due times can be compared exactly. The tests cover timing, the end of
 * a sequence when its owner is destroyed, and a step that throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

class Host final : public Component {
    ENGINE_COMPONENT(Host)
public:
    std::vector<std::pair<int, std::int64_t>> marks;
    // Leaves n + 1 marks: one before each wait and one after the last.
    Sequence Steps(int n, float wait) {
        for (int i = 0; i < n; ++i) {
            marks.push_back({i, GetObject()->GetEngine()->TimeMicros()});
            co_await WaitSeconds(wait);
        }
        marks.push_back({n, GetObject()->GetEngine()->TimeMicros()});
    }
    Sequence SelfDestruct() {
        co_await WaitSeconds(0.1f);
        GetObject()->GetEngine()->Destroy(GetObject());
        // Writes to the component after its object was destroyed, which relies on the memory
        // lasting until the frame ends.
        marks.push_back({-1, 0});
    }
    Sequence Throws() {
        co_await WaitSeconds(0.1f);
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        host = eng->CreateObject("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        // 1/60 s frames without drift, as the driver runs them.
        for (int i = 0; i < n; ++i) {
            // Each frame is the difference of two rounded-down totals, so rounding never adds up:
            // 16666, 16667 and 16667 make exactly 50000 after three frames.
            eng->TickMicros((frame + 1) * 1000000 / 60 - frame * 1000000 / 60);
            ++frame;
        }
    }
    std::unique_ptr<Engine> eng;
    Host* host;
    std::int64_t frame = 0;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsLandOnExactFrames) {
    host->StartSequence(host->Steps(4, 1.3f / 4));
    ASSERT_EQ(host->marks.size(), 1u);
    EXPECT_EQ(host->marks[0].second, 0);
    Frames(200);
    ASSERT_EQ(host->marks.size(), 5u);
    // Waits count from when each step was due, so four waits of 0.325 s end at 1.3 s.
    EXPECT_EQ(host->marks[4].second, 1300000);
    EXPECT_EQ(eng->RunningSequences(), 0u);
}

TEST_F(SequenceTest, HalfSecondWaitEndsOnFrameThirty) {
    host->StartSequence(host->Steps(1, 0.5f));
    // 29 frames reach 483333 microseconds, just short of the wait; the thirtieth lands on 500000.
    Frames(29);
    EXPECT_EQ(host->marks.size(), 1u);
    Frames(1);
    ASSERT_EQ(host->marks.size(), 2u);
    EXPECT_EQ(host->marks[1].second, 500000);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsTheSequenceAndSelfDestroyIsSafe) {
    host->StartSequence(host->Steps(10, 0.1f));
    // Ten frames are about 0.17 s of a sequence that needs 1 s, so the owner is destroyed while it
    // waits.
    Frames(10);
    eng->Destroy(host->GetObject());
    Frames(60);
    EXPECT_EQ(eng->RunningSequences(), 0u);

    auto* second = eng->CreateObject("second")->AddComponent<Host>();
    second->StartSequence(second->SelfDestruct());
    Frames(10);
    EXPECT_EQ(eng->RunningSequences(), 0u);
}

TEST_F(SequenceTest, AThrowingStepIsLoggedAndEnded) {
    LogCapture log;
    host->StartSequence(host->Throws());
    // The exception must not come out of the tick, or the test would fail here.
    Frames(10);
    EXPECT_EQ(eng->RunningSequences(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
