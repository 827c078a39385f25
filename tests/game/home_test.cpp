#include <gtest/gtest.h>

#include "config/shop_def_manager.h"
#include "engine/anim/skeleton_animation.h"
#include "game/chapters.h"
#include "game/test_game.h"

namespace {

using testing_support::TestGame;

// The kinds are switched on in order, each flag being 0 or 1: kinds 2 sets the first two and
// leaves the third at 0.
Config::LevelDef Level(int id, int heng, int shu, int kinds) {
    Config::LevelDef d;
    d.id = id;
    d.heng = heng;
    d.shu = shu;
    d.ball1Probability = kinds >= 1;
    d.ball2Probability = kinds >= 2;
    d.ball3Probability = kinds >= 3;
    return d;
}

// A chapter starts where the kinds change or the board shrinks; it never starts on growth alone.
TEST(ChapterTest, ChaptersStartWhereTheKindsChangeOrTheBoardShrinks) {
    // Level 4 starts a chapter because a second kind joins, level 6 because 4 by 4 shrinks to 3 by
    // 4. Level 7 repeats level 6's size and stays in its chapter.
    const std::vector<Config::LevelDef> levels = {Level(1, 3, 3, 1), Level(2, 4, 4, 1), Level(3, 5, 5, 1),
                                                  Level(4, 3, 3, 2), Level(5, 4, 4, 2), Level(6, 3, 4, 2),
                                                  Level(7, 3, 4, 2)};
    EXPECT_EQ(game::ChapterStarts(levels), (std::vector<bool>{true, false, false, true, false, true, false}));
    struct Case {
        int id, chapter, place, length;
    } cases[] = {{1, 1, 1, 3}, {3, 1, 3, 3},  {4, 2, 1, 2}, {5, 2, 2, 2},
                 {7, 3, 2, 2}, {99, 3, 2, 2}, {0, 1, 1, 3}};
    // An id outside the table takes the nearest end: 99 gets the place of level 7 and 0 that of
    // level 1.
    for (const Case& c : cases) {
        const game::ChapterPlace p = game::PlaceOf(levels, c.id);
        EXPECT_EQ((std::vector<int>{p.chapter, p.place, p.length}),
                  (std::vector<int>{c.chapter, c.place, c.length}))
            << "level " << c.id;
    }
    // With no levels there is no chapter to be in, and the length of 0 tells a caller so before it
    // divides by it.
    EXPECT_EQ(game::PlaceOf({}, 1).length, 0);
}

class HomeTest : public TestGame {
protected:
    engine::SkeletonAnimation& Cat() {
        return *Find("/Canvas/UI_main/HomeCat/Figure")->GetComponent<engine::SkeletonAnimation>();
    }

    // Frames as the desktop window runs them: the next when the engine says it is due, never
    // sooner than the display's next refresh, none while nothing is due (it waits for input).
    struct Paced {
        int frames = 0, drawn = 0;
    };
    Paced RunAsTheWindow(double seconds) {
        Paced p;
        const std::int64_t end = Eng().TimeMicros() + static_cast<std::int64_t>(seconds * 1e6);
        while (Eng().TimeMicros() < end) {
            const std::optional<std::int64_t> due = Eng().MicrosUntilDue();
            if (!due) break;
            Eng().TickMicros(std::max<std::int64_t>(*due, 16667));
            ++p.frames;
            if (Eng().TakeDirty()) ++p.drawn;
        }
        return p;
    }
};

TEST_F(HomeTest, TheProgressFollowsTheLevel) {
    Frame();
    EXPECT_EQ(TextAt("/Canvas/UI_main/Progress/Label"), "第1章 1/8");
    Main().LevelId = 12;
    Frame();
    const std::string shown = TextAt("/Canvas/UI_main/Progress/Label");
    int chapter = 0, place = 0, length = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "第%d章 %d/%d", &chapter, &place, &length), 3) << shown;
    EXPECT_GT(chapter, 1);
    // The full bar is 560 wide, so place 1 of 8 fills 70.
    EXPECT_NEAR(Find("/Canvas/UI_main/Progress/Bar/Fill")->size.x, 560.0f * place / length, 1e-3);
}

TEST_F(HomeTest, TheCatWearsTheSkinInUseAndFollowsTheShop) {
    Frame();
    EXPECT_EQ(Cat().SkinName(), Main().catsName.empty() ? std::string("ginger") : Main().catsName.front());
    const Config::ShopDef* other = nullptr;
    // Sids repeat across item kinds, so the type is tested too. Skin 1 is skipped because a new
    // player already wears it.
    for (auto& [id, def] : *Main().allShopPool)
        if (def->type == Config::ShopKind::kCatSkin && def->sid != 1 && !other) other = def.get();
    ASSERT_NE(other, nullptr);
    // Clearing first leaves the other skin as the only one in use, so the cat has no earlier skin
    // to prefer.
    Main().playerHadCats.clear();
    Main().playerHadCats[other->sid] = {true, true};
    Frame();
    EXPECT_EQ(Cat().SkinName(), other->bgpic);
}

// The cat never holds still for half a second, yet in its short rests the screen asks for no
// frame until the next beat of its cycle.
TEST_F(HomeTest, TheHomeMovesEveryHalfSecondYetSleepsBetweenBeats) {
    Advance(2.0);  // the ad network's start-up answers are in
    std::vector<std::vector<engine::PoseSample>> poses;
    std::int64_t longestSleep = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frame();
        poses.push_back(Cat().PoseSamples());
        if (auto due = Eng().MicrosUntilDue()) longestSleep = std::max(longestSleep, *due);
    }
    // Thirty frames make the half second, so each pose is compared with the one that far before
    // it.
    for (std::size_t i = 30; i < poses.size(); ++i) EXPECT_NE(poses[i], poses[i - 30]) << "frame " << i;
    EXPECT_GT(longestSleep, 200'000) << "a rest lets the window sleep";
}

// The cat is posed ten times a second, its own beat: the window runs a frame at each pose and
// none between them, instead of one at every refresh of the display.
TEST_F(HomeTest, TheHomeRunsFramesOnlyOnTheCatsBeat) {
    Advance(2.0);
    const Paced p = RunAsTheWindow(12.0);
    EXPECT_LE(p.frames, 12 * 11) << "a frame for each pose, and a few for the cycle's rests";
    EXPECT_GE(p.drawn, 12 * 8) << "the cat still moves through its idle and fidget";
}

// Under a card the cat holds its pose and the screen asks for no frame; closed, it moves on.
TEST_F(HomeTest, UnderACardTheCatHoldsStillAndTheWindowSleeps) {
    Advance(2.0);
    Main().open_setting();
    Frame();
    const std::vector<engine::PoseSample> held = Cat().PoseSamples();
    const Paced under = RunAsTheWindow(5.0);
    EXPECT_LE(under.frames, 2) << "at most one for the ad stand-in's next timed event";
    EXPECT_EQ(Cat().PoseSamples(), held);

    Main().btn_UI_setting_close();
    const Paced after = RunAsTheWindow(2.0);
    EXPECT_GE(after.drawn, 10);
    EXPECT_NE(Cat().PoseSamples(), held);
}

TEST_F(HomeTest, TheSettingsCardOpensFromTheHome) {
    Eng().UpdateLayout();
    const engine::Rect r = Find("/Canvas/UI_main/btn_home_setting")->ScreenRect();
    // The tap goes through the pointer input at the button's centre, which needs the layout
    // computed above, so a covered or misplaced button fails here.
    Eng().Tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(Main().UI_setting->ActiveSelf());
    EXPECT_TRUE(Main().UI_main->ActiveSelf());
}

}  // namespace
