/*
 * Drives figure components through engine ticks, given in microseconds, and checks what their
 * animation state reports and what pose, colours and mesh come out. A typical test makes a figure
 * from the toy file, attaches counting listeners, advances the clock by exact steps and compares.
 * Initialize(true) rebuilds a figure from its current fields and drops its listeners, so changed
 * fields show only after it and a counter attached earlier stands still.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "anim/anim_fixture.h"
#include "engine/anim/figure_mesh.h"
#include "engine/anim/json_read.h"
#include "engine/core/log.h"
#include "engine/io/scene_loader.h"

using namespace engine;

namespace {

class FigureTest : public anim_testing::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        WriteResource("figures/toy.json", anim_testing::kToyFigure);
    }
    // Counts completions reported to a listener owned by `owner` (the figure itself by default).
    int& Count(SkeletonAnimation& figure, const Live* owner = nullptr) {
        // Each counter is allocated on its own, so the address held by the listener and by the
        // returned reference stays valid when the vector grows.
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        figure.State().AddCompleteListener(owner ? owner : &figure, [n] { ++*n; });
        return *n;
    }
    static Vec2 ArmPosition(const SkeletonAnimation& figure) {
        // Bone 1 is the arm, the second in the toy's list. Its root parent rests at the origin, so
        // the result is the arm's x of 10 plus whatever the animation adds.
        const Affine& world = figure.CurrentPose().BoneWorld(1);
        return {world.x, world.y};
    }
    // These are freed after TearDown has destroyed the engine, when no listener is left to write
    // to them.
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(FigureTest, ALoopReportsEveryPlayThroughAndAOneShotOnlyItsEnd) {
    SkeletonAnimation& loop = MakeFigure("figures/toy");
    SkeletonAnimation& once = MakeFigure("figures/toy");
    ASSERT_TRUE(loop.State().SetAnimation(0, "idle", true));
    ASSERT_TRUE(once.State().SetAnimation(0, "wave", false));
    int& loops = Count(loop);
    int& ends = Count(once);

    // Both figures run on the same clock, and each end is tried one microsecond early and then
    // exactly on time.
    Tick(499'999);
    EXPECT_EQ(ends, 0);
    Tick(1);  // exactly 0.5 s
    EXPECT_EQ(ends, 1);
    Tick(499'999);
    EXPECT_EQ(loops, 0);
    Tick(1);  // exactly 1 s
    EXPECT_EQ(loops, 1);
    Tick(2'500'000);  // one long frame spans loops 2 and 3
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(once.State().CurrentName(0), "wave");  // a finished one-shot stays on its last frame
    // The arm's own 10 plus the 20 of the wave's last key.
    EXPECT_FLOAT_EQ(ArmPosition(once).x, 30);
}

TEST_F(FigureTest, SixtyFramesOfASixtiethFinishALoopOfOneSecondOnTheLastFrame) {
    SkeletonAnimation& loop = MakeFigure("figures/toy");
    int& loops = Count(loop);
    // 59 frames make 983,353 microseconds, short of the loop's end; the 60th brings 1,000,020,
    // just past it.
    for (int frame = 1; frame <= 59; ++frame) Tick(16'667);
    EXPECT_EQ(loops, 0);
    Tick(16'667);
    EXPECT_EQ(loops, 1);
}

TEST_F(FigureTest, TimeScaleSpeedsTheFigureUp) {
    SkeletonAnimation& fast = MakeFigure("figures/toy");
    fast.timeScale = 2;
    int& loops = Count(fast);
    // Half a second at double speed covers the full second of "idle".
    Tick(500'000);
    EXPECT_EQ(loops, 1);
}

TEST_F(FigureTest, ARebuildDropsListenersAndReturnsToTheStartingAnimation) {
    SkeletonAnimation& figure = MakeFigure("figures/toy");
    EXPECT_EQ(figure.State().CurrentName(0), "idle");  // the figure's own starting animation
    EXPECT_TRUE(figure.State().CurrentLoop(0));
    figure.State().SetAnimation(0, "wave", false);
    int& calls = Count(figure);
    // Moves into the wave, so that the rebuild has a track time to set back to zero.
    Tick(200'000);

    figure.Initialize(true);
    EXPECT_EQ(figure.State().ListenerCount(), 0u);
    EXPECT_EQ(figure.State().CurrentName(0), "idle");
    EXPECT_DOUBLE_EQ(figure.State().TrackTime(0), 0);
    // Long enough for three loops of "idle", each of which would reach the old listener if it were
    // still attached.
    Tick(3'000'000);
    EXPECT_EQ(calls, 0);

    // These fields take effect at the next forced build, not when they are assigned.
    figure.startingAnimation = "wave";  // the scene's choice wins over the figure's
    figure.startingLoop = false;
    figure.Initialize(true);
    EXPECT_EQ(figure.State().CurrentName(0), "wave");
    EXPECT_FALSE(figure.State().CurrentLoop(0));

    figure.Initialize(false);  // already built: nothing happens
    EXPECT_EQ(figure.State().CurrentName(0), "wave");
}

TEST_F(FigureTest, TheSameOwnerAddsItsListenerOnceAndADestroyedOwnerIsNotCalled) {
    SkeletonAnimation& figure = MakeFigure("figures/toy");
    Object* cell = eng->CreateObject("Cell");
    int& first = Count(figure, cell);
    int& again = Count(figure, cell);  // like a cell that fidgets again: ignored
    Object* other = eng->CreateObject("Other");
    int& others = Count(figure, other);
    EXPECT_EQ(figure.State().ListenerCount(), 2u);

    Tick(1'000'000);
    EXPECT_EQ(first, 1);
    // The second listener had a counter of its own, so 0 here beside 1 above shows that the first
    // one was kept and not replaced.
    EXPECT_EQ(again, 0);
    EXPECT_EQ(others, 1);

    // The test does not remove the listener itself: the death of its owner alone has to silence it
    // and take it off the count.
    eng->Destroy(other);
    Tick(1'000'000);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(figure.State().ListenerCount(), 1u);
}

TEST_F(FigureTest, ClearTracksStopsAtOnceAndKeepsThePose) {
    SkeletonAnimation& figure = MakeFigure("figures/toy");
    figure.State().SetAnimation(0, "wave", false);
    int& calls = Count(figure);
    Tick(250'000);
    // A quarter of a second is halfway through the wave, so the arm has moved 10 of its 20 and
    // stands at 10 + 10.
    EXPECT_FLOAT_EQ(ArmPosition(figure).x, 20);

    figure.State().ClearTracks();
    EXPECT_EQ(figure.State().CurrentName(0), "");
    EXPECT_FALSE(figure.State().HasTracks());
    // The wave had only 0.25 s left, so a track that survived the clear would report its end
    // within this tick.
    Tick(1'000'000);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(ArmPosition(figure).x, 20);  // no blending back: the pose stays

    figure.SetToSetupPose();
    EXPECT_FLOAT_EQ(ArmPosition(figure).x, 10);
}

// A look held over the tracks: it reports nothing, outlives clears and rebuilds, and changes
// what the pose was sampled from, so a cached picture of the plain pose is not reused.
TEST_F(FigureTest, AnOverlayHoldsItsFirstFrameOverEveryPose) {
    std::string toy = anim_testing::kToyFigure;
    // Replacing zero characters inserts the text in front of the idle animation. The search
    // includes the colon and brace because the bare name appears earlier, as the value of
    // startingAnimation.
    toy.replace(
        toy.find("\"idle\": {"), 0,
        R"("hold": {"duration": 1, "slots": {"box": {"color": [{"time": 0, "color": "#00ff0080"}]}}}, )");
    WriteResource("figures/held.json", toy);
    SkeletonAnimation& figure = MakeFigure("figures/held");
    int& calls = Count(figure);
    Tick(500'000);
    // "idle" only turns the arm, so this tint does not depend on the moment it is read and can be
    // compared again at the end.
    const Color plain = figure.CurrentPose().SlotTints()[0];
    const std::vector<PoseSample> plainSamples = figure.PoseSamples();
    // The last two hex digits of the colour, 80, are 128 in decimal.
    const Color held{0, 1, 0, 128.0f / 255};

    ASSERT_TRUE(figure.SetOverlay("hold"));
    EXPECT_EQ(figure.CurrentPose().SlotTints()[0], held);  // at once, not at the next frame
    EXPECT_NE(figure.PoseSamples(), plainSamples);
    // The clock reaches 1.5 s, past the end of both "idle" and "hold", which are 1 s long.
    Tick(1'000'000);
    EXPECT_EQ(calls, 1);  // the idle's loop only
    EXPECT_EQ(figure.CurrentPose().SlotTints()[0], held);

    figure.State().ClearTracks();
    figure.State().SetAnimation(0, "idle", true);
    Tick(100'000);
    EXPECT_EQ(figure.CurrentPose().SlotTints()[0], held);
    figure.Initialize(true);
    Tick(100'000);
    EXPECT_EQ(figure.CurrentPose().SlotTints()[0], held);
    EXPECT_EQ(figure.Overlay(), "hold");

    // A refused name must leave the look that is already held in place.
    EXPECT_FALSE(figure.SetOverlay("nothing"));
    EXPECT_EQ(figure.Overlay(), "hold");
    ASSERT_TRUE(figure.SetOverlay(""));
    EXPECT_EQ(figure.CurrentPose().SlotTints()[0], plain);
}

TEST_F(FigureTest, ListenersMayReplayClearRebuildOrDestroyTheFigure) {
    struct Case {
        const char* name;
        std::function<void(SkeletonAnimation&, Engine&)> act;
        // Null means the figure no longer exists afterwards and must not be read.
        const char* animationAfter;
    };
    const Case cases[] = {
        {"replay", [](SkeletonAnimation& f, Engine&) { f.State().SetAnimation(0, "wave", false); }, "wave"},
        {"clear", [](SkeletonAnimation& f, Engine&) { f.State().ClearTracks(); }, ""},
        {"rebuild", [](SkeletonAnimation& f, Engine&) { f.Initialize(true); }, "idle"},
        {"destroy", [](SkeletonAnimation& f, Engine& e) { e.Destroy(f.GetObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimation& figure = MakeFigure("figures/toy");
        // Turns false once the component is destroyed. The plain reference `figure` cannot tell
        // and would dangle.
        Ref<SkeletonAnimation> alive(&figure);
        int calls = 0;
        int later = 0;
        figure.State().AddCompleteListener(&figure, [&] {
            ++calls;
            c.act(figure, *eng);
        });
        // Added second, so its turn comes after the listener that acts on the figure.
        Object* bystander = eng->CreateObject("Bystander");
        figure.State().AddCompleteListener(bystander, [&] { ++later; });

        Tick(3'500'000);  // three loops are due in this frame; the first call changes everything
        // The loops at 2 s and 3 s belonged to the track that the action replaced or removed, so
        // they are dropped.
        EXPECT_EQ(calls, 1);
        if (!c.animationAfter) {
            EXPECT_FALSE(alive);
            continue;
        }
        EXPECT_EQ(figure.State().CurrentName(0), c.animationAfter);
        // The 2.5 s left of the long frame are not carried over into the new animation.
        EXPECT_DOUBLE_EQ(figure.State().TrackTime(0), 0);
        // Rebuilding dropped the other listener before its turn; otherwise it heard the completion.
        EXPECT_EQ(later, std::string(c.name) == "rebuild" ? 0 : 1);
        // The listeners refer to variables of this pass, so the figure that holds them has to go
        // before the pass ends.
        eng->Destroy(figure.GetObject());
        eng->Destroy(bystander);
        Tick(1);
    }
}

TEST_F(FigureTest, SkinsChangeTheColoursAndShapesOfTheNextRebuild) {
    SkeletonAnimation& figure = MakeFigure("figures/toy");
    FigureMesh mesh;
    auto firstColour = [&] {
        figure.BuildMesh(mesh);
        // at() throws on an empty mesh, where plain indexing would read past the end.
        const FigureVertex& v = mesh.vertices.at(0);
        return std::array<int, 4>{v.r, v.g, v.b, v.a};
    };
    EXPECT_EQ(figure.SkinName(), "default");
    EXPECT_EQ(firstColour(), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices.size(), 4u);

    figure.initialSkinName = "blue";
    EXPECT_EQ(firstColour(), (std::array<int, 4>{255, 0, 0, 255}));  // until the rebuild
    figure.Initialize(true);
    EXPECT_EQ(figure.SkinName(), "blue");
    // The blue skin has no attachments, so the box still comes from the default skin. Its colour
    // replaces the red; multiplying the two would give black.
    EXPECT_EQ(firstColour(), (std::array<int, 4>{0, 0, 255, 255}));

    figure.initialSkinName = "round";
    figure.Initialize(true);
    EXPECT_EQ(firstColour(), (std::array<int, 4>{0, 255, 0, 255}));
    // An ellipse needs more points than the four corners of the box.
    EXPECT_GT(mesh.vertices.size(), 4u);

    // Unlike the skin, the figure's own colour reaches the next mesh without a rebuild. Half of
    // 255 is 127.5, which rounds to 128.
    figure.color = {1, 1, 1, 0.5f};
    EXPECT_EQ(firstColour(), (std::array<int, 4>{0, 255, 0, 128}));

    LogCapture log;
    figure.initialSkinName = "purple";
    figure.Initialize(true);
    EXPECT_EQ(figure.SkinName(), "default");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no skin 'purple' in figures/toy.json"));
}

TEST_F(FigureTest, MissingFiguresAndAnimationsAreReportedAndHarmless) {
    LogCapture log;
    SkeletonAnimation& none = MakeFigure("figures/nothing");
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no figure 'figures/nothing'"));
    EXPECT_FALSE(none.State().SetAnimation(0, "idle", true));
    EXPECT_EQ(none.AnimationDuration("idle"), 0);
    // Updating a figure that has nothing loaded must simply pass.
    Tick(100'000);

    SkeletonAnimation& toy = MakeFigure("figures/toy");
    EXPECT_FALSE(toy.State().SetAnimation(0, "dance", true));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animation 'dance' in figures/toy.json"));
    // The refused request leaves the starting animation playing.
    EXPECT_EQ(toy.State().CurrentName(0), "idle");
    // Tracks count from 0, so this is the first number out of range.
    EXPECT_FALSE(toy.State().SetAnimation(AnimationState::kMaxTracks, "idle", true));
    EXPECT_FLOAT_EQ(toy.AnimationDuration("wave"), 0.5f);
}

TEST_F(FigureTest, AFaultyFigureFileThrowsNamingItAndKeepsTheFigureShown) {
    WriteResource("figures/broken.json", R"({"bones": [{"name": "root"}], "skins": {}})");
    // Built from the good file first, so that there is a working figure to keep.
    SkeletonAnimation& figure = MakeFigure("figures/toy");
    figure.figure = "figures/broken";
    try {
        figure.Initialize(true);
        FAIL() << "no error";
    } catch (const AnimDataError& e) {
        EXPECT_STREQ(e.what(), "figures/broken.json: skins: needs a \"default\" skin");
    }
    // The rebuild failed before it replaced anything: the old animation and skin are still in use.
    EXPECT_EQ(figure.State().CurrentName(0), "idle");
    EXPECT_EQ(figure.SkinName(), "default");
}

TEST_F(FigureTest, TheSceneBuildsFiguresFromTheirFieldsAndCopiesStartFresh) {
    Object* original = eng->CreateObject("Template");
    // An inactive object does not wake, so the fields can be filled in first and the copy is built
    // with them complete.
    original->SetActive(false);
    auto* anim = original->AddComponent<SkeletonAnimation>();
    anim->figure = "figures/toy";
    anim->initialSkinName = "blue";
    Object* copy = eng->Instantiate(*original, nullptr);
    auto* copied = copy->GetComponent<SkeletonAnimation>();
    EXPECT_TRUE(copied->IsLoaded());  // built when it woke
    EXPECT_EQ(copied->SkinName(), "blue");
    EXPECT_EQ(copied->State().CurrentName(0), "idle");

    const nlohmann::json fields = DescribeFields(*copied);
    EXPECT_EQ(fields["figure"], "figures/toy");
    EXPECT_EQ(fields["skin"], "blue");
    // No starting animation was set on the component, so this one comes from the figure file.
    EXPECT_EQ(fields["animation"], "idle");
    EXPECT_EQ(fields["loop"], true);
    EXPECT_FLOAT_EQ(fields["durations"]["wave"].get<float>(), 0.5f);
}

}  // namespace
