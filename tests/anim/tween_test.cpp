/*
 * Checks fades, slides and curves on a small scene: a Ball with a transparent Image, under a Board
 * that is moved and scaled. A test starts tweens with FadeTo or MoveTo, advances time with Tick
 * and reads the properties back between frames. The Board's scale of 2 makes world and local
 * positions differ, so a slide that mixed them up would end in the wrong place.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include "anim/anim_fixture.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

class TweenTest : public anim_testing::AnimTest {
protected:
    void SetUp() override {
        // The base has to run first, as it provides the engine used below.
        AnimTest::SetUp();
        board = eng->CreateObject("Board");
        board->localPosition = {100, 200, 0};
        board->localScale = {2, 2, 1};
        ball = board->CreateChild("Ball");
        image = ball->AddComponent<Image>();
        image->color = {1, 1, 1, 0};
    }
    Object* board;
    Object* ball;
    Image* image;
};

TEST_F(TweenTest, AFadeIsLinearInGameTimeAndEndsOnItsValue) {
    FadeTo(*image, 1, 0.5f);
    Tick(125'000);
    // 0.125 s of 0.5 s is a quarter of the way.
    EXPECT_NEAR(image->color.a, 0.25f, 1e-6);
    Tick(250'000);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-6);
    Tick(125'000);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(ball->GetComponent<TweenRunner>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, ASlideEasesToItsWorldPositionAndArrivesOnTheLastFrame) {
    MoveTo(*ball, {300, 200, 0}, 0.5f);  // from the board's centre, 200 units to the right
    Tick(250'000);
    const float halfway = ball->WorldPosition().x;
    EXPECT_GT(halfway, 200);  // eased out: past the middle at half time
    EXPECT_LT(halfway, 300);
    Tick(200'000);
    EXPECT_LT(ball->WorldPosition().x, 300);
    Tick(50'000);
    EXPECT_FLOAT_EQ(ball->WorldPosition().x, 300);
    // (300 - 100) / 2: the distance from the board, divided by its scale.
    EXPECT_FLOAT_EQ(ball->localPosition.x, 100);  // in the board's scaled space
    Tick(100'000);
    EXPECT_FLOAT_EQ(ball->WorldPosition().x, 300);
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheOld) {
    MoveTo(*ball, {500, 200, 0}, 1);
    FadeTo(*image, 1, 1);
    Tick(500'000);
    MoveTo(*ball, {100, 200, 0}, 0.25f);
    EXPECT_EQ(ball->GetComponent<TweenRunner>()->ActiveCount(), 2u);  // one slide, one fade
    Tick(250'000);
    EXPECT_FLOAT_EQ(ball->WorldPosition().x, 100);
    // Long enough for the first slide to have finished, so it would show at 500 if it were still
    // running; the fade, another property, goes on to its end.
    Tick(1'000'000);
    EXPECT_FLOAT_EQ(ball->WorldPosition().x, 100);
    EXPECT_EQ(image->color.a, 1.0f);
}

TEST_F(TweenTest, NoTimeSetsTheEndAtOnceAndDestroyingTheObjectEndsItsTweens) {
    FadeTo(*image, 0.5f, 0);
    EXPECT_EQ(image->color.a, 0.5f);
    MoveTo(*ball, {0, 0, 0}, 1);
    Tick(100'000);
    eng->Destroy(ball);
    Tick(1'000'000);
    EXPECT_EQ(board->ChildCount(), 0u);
}

}  // namespace

namespace {

TEST(CurveTest, EveryCurveStartsAtZeroEndsAtOneAndTheSpringyOnesLeaveTheirPath) {
    for (Curve c :
         {Curve::Linear, Curve::EaseIn, Curve::EaseOut, Curve::EaseInOut, Curve::Overshoot, Curve::Bounce}) {
        EXPECT_NEAR(ApplyCurve(c, 0), 0, 1e-6) << static_cast<int>(c);
        EXPECT_NEAR(ApplyCurve(c, 1), 1, 1e-6) << static_cast<int>(c);
    }
    EXPECT_GT(ApplyCurve(Curve::Overshoot, 0.7f), 1.0f) << "runs past its end";
    EXPECT_NEAR(ApplyCurve(Curve::Bounce, kBounceLands), 1, 1e-6) << "touches down";
    EXPECT_LT(ApplyCurve(Curve::Bounce, kBounceLands / 2), 0.5f) << "falling faster and faster";
    // Between the touchdown at 0.4 and the end at 1, the middle is 0.7.
    EXPECT_NEAR(ApplyCurve(Curve::Bounce, (1 + kBounceLands) / 2), 0.88f, 1e-6) << "the bounce's top";
    EXPECT_EQ(CurveNamed("bounce"), Curve::Bounce);
}

TEST_F(TweenTest, ASlideFollowsTheCurveItIsGiven) {
    MoveTo(*ball, {300, 200, 0}, 0.5f, Curve::Bounce);
    Tick(200'000);
    // 0.2 s of 0.5 s is 0.4, the touchdown; at 0.3 s the ball is back in the bounce, short of 300.
    EXPECT_NEAR(ball->WorldPosition().x, 300, 1e-3) << "touched down at 0.4 of the way";
    Tick(100'000);
    EXPECT_LT(ball->WorldPosition().x, 300);
    Tick(200'000);
    EXPECT_EQ(ball->WorldPosition().x, 300);
}

}  // namespace
