/*
 * Plays boards to a win or a loss and watches the end cards frame by frame against the engine's
 * clock. The helpers build a one-cat board, drop its one ball and step frames until the card
 * shows, which gives the start time for the later timings. The tests check that the win figures
 * climb to the sum paid, that a tap or leaving jumps to it, that the lose card settles in its
 * place, and that a board can be dealt again unchanged.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/board_fixture.h"
#include "game/card_entrance.h"
#include "game/lessons.h"
#include "game/win_moment.h"

namespace {

using testing_support::BoardTest;

class EndCardTest : public BoardTest {
protected:
    engine::Object& WinCard() { return *Find("/Canvas/UI_Win/Card"); }
    game::WinMoment& Moment() { return *Main().UI_Win->GetComponent<game::WinMoment>(); }
    // Counts active children only, so a coin or confetti piece that is present but hidden does not
    // count.
    std::size_t Named(const char* name) {
        std::size_t n = 0;
        for (auto& child : Main().UI_Win->Children()) n += child->Name() == name && child->ActiveSelf();
        return n;
    }
    // Frames until `open` shows; the time it opened at.
    std::int64_t FramesUntilShown(engine::Object& open) {
        // The cap of 300 frames makes a card that never opens fail below instead of looping for
        // ever.
        for (int i = 0; i < 300 && !open.ActiveSelf(); ++i) Frame();
        EXPECT_TRUE(open.ActiveSelf());
        return Eng().TimeMicros();
    }
    double SecondsSince(std::int64_t us) { return static_cast<double>(Eng().TimeMicros() - us) / 1e6; }
    // A one-cat board paying 25, won by its one drop.
    void WinOneCat() {
        Build({"CS"}, {1}, {1}, 25, 1);
        // Takes out the sounds made so far, so a coin sound found later belongs to this win.
        engine::Audio().TakeEvents();
        Drop(1, 2, 1);
    }
    // The reward is the 25 that WinOneCat pays; `gold` is the player's new total.
    void ExpectEndState(int gold) {
        EXPECT_FALSE(Moment().Running());
        EXPECT_EQ(WinCard().localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(Main().win_textgetgold->text, "25");
        EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold));
        EXPECT_EQ(Named("FlyingCoin") + Named("Confetti"), 0u);
    }
};

TEST_F(EndCardTest, TheWinMomentCountsUpAsTheCoinsLandAndEndsOnWhatWasPaid) {
    const int gold = Main().playerGold;
    WinOneCat();
    const std::int64_t opened = FramesUntilShown(*Main().UI_Win);
    EXPECT_NEAR(SecondsSince(opened), 0, 1e-9);
    // Paid and stored as the card opens; the figures start from where they were.
    EXPECT_EQ(Main().playerGold, gold + 25);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 25);
    EXPECT_EQ(Main().win_textgetgold->text, "0");
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold));
    EXPECT_LT(WinCard().localScale.x, 1.0f);

    bool popped = false, firstLanding = false;
    int lastCounter = gold, lastReward = 0;
    // Running is asked again after each frame, so the last pass sees the finished state. That pass
    // must come at kSeconds or less than 1/60 s later, and the earlier ones before kSeconds.
    while (Moment().Running()) {
        Frame();
        const double t = SecondsSince(opened);
        if (!popped && t >= 0.3) {
            EXPECT_EQ(WinCard().localScale, (engine::Vec3{1, 1, 1})) << "the pop ends at 0.3 s exactly";
            popped = true;
        }
        const int counter = std::stoi(Main().text_goldnum->text);
        const int reward = std::stoi(Main().win_textgetgold->text);
        EXPECT_GE(counter, lastCounter);
        EXPECT_GE(reward, lastReward);
        if (t < game::WinMoment::kFirstCoinLands) {
            EXPECT_EQ(counter, gold) << t;
        }
        if (!firstLanding && t >= game::WinMoment::kFirstCoinLands) {
            firstLanding = true;
            EXPECT_GT(counter, gold) << "the first coin lands";
            bool coinSound = false;
            for (const engine::SoundEvent& e : engine::Audio().TakeEvents())
                coinSound |= e.path == "sfx/coins";
            EXPECT_TRUE(coinSound) << "in the same frame as the coin sound";
        }
        if (Moment().Running()) {
            EXPECT_LT(t, game::WinMoment::kSeconds);
        } else {
            EXPECT_GE(t, game::WinMoment::kSeconds);
            EXPECT_LT(t, game::WinMoment::kSeconds + 1.0 / 60);
        }
        lastCounter = counter;
        lastReward = reward;
    }
    ExpectEndState(gold + 25);
    // A second later nothing may have moved on or been added again.
    Advance(1.0);
    ExpectEndState(gold + 25);
}

TEST_F(EndCardTest, ATapSkipsToTheEndAndLeavingEndsItToo) {
    const int gold = Main().playerGold;
    WinOneCat();
    FramesUntilShown(*Main().UI_Win);
    // 0.2 s falls inside the pop, which ends at 0.3 s, so the tap meets a card still growing.
    Advance(0.2);
    ASSERT_TRUE(Moment().Running());
    // The card's scale has been changing, so the layout is brought up to date before ScreenRect is
    // asked where to tap.
    Eng().UpdateLayout();
    const engine::Rect title = Find("/Canvas/UI_Win/Card/Title")->ScreenRect();
    Eng().Tap(title.x + title.w / 2, title.y + title.h / 2);
    ExpectEndState(gold + 25);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf()) << "the tap only skipped";

    WinOneCat();
    FramesUntilShown(*Main().UI_Win);
    Advance(0.5);
    Main().Btn_nextLevel();
    // The second win starts from gold + 25 and pays 25 more; leaving in mid-count must still show
    // the full sum.
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold + 50));
}

TEST_F(EndCardTest, TheLoseCardDropsIntoItsPlace) {
    Build({"CS"}, {1}, {2});
    // Taken before the card opens, as the entrance moves the card.
    const engine::Vec3 rest = Find("/Canvas/UI_Lose/Card")->localPosition;
    Drop(2, 2, 1);
    const std::int64_t opened = FramesUntilShown(*Main().UI_Lose);
    engine::Object& card = *Find("/Canvas/UI_Lose/Card");
    // y grows downward here, so a smaller y is higher up.
    EXPECT_LT(card.localPosition.y, rest.y) << "it starts above its place";
    auto* entrance = Main().UI_Lose->GetComponent<game::CardEntrance>();
    while (entrance->Running()) {
        Frame();
        EXPECT_LT(SecondsSince(opened), 0.4 + 1.0 / 60);
    }
    EXPECT_GE(SecondsSince(opened), 0.4);
    EXPECT_EQ(card.localPosition, rest);
}

// Everything a player can see of a board, and the hidden balls that set its needs.
std::vector<std::string> Dealt(game::main& m) {
    std::vector<std::string> cells;
    // One string per cell, in the board's own order, so a failed comparison shows which cell
    // differs. The ball flag is included, so a ball left from the earlier play also makes the
    // lists unequal.
    for (auto& c : m.hadOnes)
        cells.push_back(std::to_string(c->Onex) + "," + std::to_string(c->Oney) + " " +
                        std::to_string(c->Type) + " " + std::to_string(c->TypeNum) + " +" +
                        std::to_string(c->addNum) + " " + c->catsName +
                        " ball:" + std::to_string(c->ishadball));
    for (auto& c : m.ballG)
        cells.push_back("hidden " + std::to_string(c->Onex) + "," + std::to_string(c->Oney));
    for (auto& slot : m.shootPos->Children()) {
        auto* ball = slot->GetComponent<game::BallPos>();
        cells.push_back("picker " + std::to_string(ball->Posnum) + " " + ball->pic->picture->path);
    }
    return cells;
}

TEST_F(EndCardTest, PlayingTheSameBoardAgainDealsItCellForCell) {
    Main().LevelId = 12;
    Main().CreateLevel(12);
    const std::vector<std::string> board = Dealt(Main());
    while (Main().lessons->Showing()) Main().lessons->btn_lesson_close();  // as a player reads them
    Frame();
    engine::Object* slot = nullptr;
    for (auto& c : Main().hadOnes)
        if (c->Kind() == game::CellKind::Slot && !slot) slot = c->GetObject();
    ASSERT_NE(slot, nullptr);
    auto* cell = slot->GetComponent<game::OneC>();
    // Puts a ball in the first slot found, so the replay has something to clear.
    Drop(1, cell->Onex, cell->Oney);
    Advance(3);  // idle cats draw their waits meanwhile
    // Opens the lose card directly; the board need not be lost first.
    Main().open_Lose();

    Eng().UpdateLayout();
    const engine::Rect button = Find("/Canvas/UI_Lose/Card/btn_replayBoard")->ScreenRect();
    Eng().Tap(button.x + button.w / 2, button.y + button.h / 2);
    EXPECT_FALSE(Main().UI_Lose->ActiveSelf());
    EXPECT_EQ(Main().text_levelid->text, "12");
    EXPECT_EQ(Dealt(Main()), board) << "the same board, with no ball on it";

    Main().Btn_reStartLevel();
    EXPECT_NE(Dealt(Main()), board) << "the restart deals a new one";
}

}  // namespace
