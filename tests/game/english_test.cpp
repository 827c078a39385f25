// The game kept in English by the store: the code's texts (tips, the hint button and its marks,
// the chapter's progress, the daily board's cards and its date, the records) read in English with the counts
// in the right form, and a switch of language rewrites what is on screen at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/texts.h"
#include "engine/ui/language.h"
#include "game/board_fixture.h"
#include "game/daily_card.h"
#include "game/language.h"
#include "game/records_card.h"
#include "game/tips.h"

namespace {

// Each test starts from a store that already holds English, and its helpers read the finished
// label text, so a change of wording, count form or label path shows up here.
class EnglishTest : public testing_support::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Store().SaveText(game::kLanguageKey, "en");
        // Boots again after the base set-up, because the language key has to be in the store
        // before the game starts on it.
        Boot();
        Frame();
    }
    std::string HintButton() { return TextAt("/Canvas/UI_Game/TopBar/btn_hint/Label"); }
    std::string HintMark(int x, int y) {
        return Cell(x, y)
            .GetObject()
            ->FindPath("emptyPos/hintMark/Label")
            ->GetComponent<engine::Text>()
            ->text;
    }
    std::string Progress() { return TextAt("/Canvas/UI_main/Progress/Label"); }
    // Found by type from the root, passing true so that a card still closed is found too: the
    // tests call this before open_records().
    game::RecordsCard& Records() {
        std::vector<game::RecordsCard*> cards;
        Eng().Root().GetComponentsInChildren(cards, true);
        EXPECT_EQ(cards.size(), 1u);
        return *cards.front();
    }
    game::DailyCard& Daily() {
        std::vector<game::DailyCard*> cards;
        Eng().Root().GetComponentsInChildren(cards, true);
        EXPECT_EQ(cards.size(), 1u);
        return *cards.front();
    }
    // Wins one day's challenge on a hand-built board: today is set before the daily starts, then
    // Build puts in a single cat that needs 1, and a 1 ball dropped at column 2, row 1 fills it.
    // The win card is left open for the caller to read and close.
    void WinTheDay(engine::Date day) {
        SetToday(day);
        Main().playDaily(day);
        Build({"CS"}, {1}, {1});
        Drop(1, 2, 1);
        Advance(3.5);
        ASSERT_TRUE(Main().UI_Win->ActiveSelf());
    }
};

TEST_F(EnglishTest, HintsAndTipsReadInEnglishAndASwitchRewritesThemAtOnce) {
    ASSERT_EQ(engine::Texts::Language(), "en");
    // rfind from position 0 is a prefix test, which leaves the chapter's length out of the check.
    EXPECT_EQ(Progress().rfind("Chapter 1 1/", 0), 0u) << Progress();

    // Both of the left cat's slots take a 1, so the right cat's last slot stays empty.
    Build({"SCSCS"}, {2, 1}, {1});
    // Enough for one paid hint: the first two are free, the third takes 20 and leaves 10, so the
    // fourth is refused.
    Main().playerGold = 30;
    EXPECT_EQ(HintButton(), "Hint 2");
    Main().btn_hint();
    EXPECT_EQ(Tips().back(), "The glowing cell takes a 1 ball.");
    Main().btn_hint();
    EXPECT_EQ(HintButton(), "Hint 20 coins");
    Main().btn_hint();
    EXPECT_EQ(HintMark(5, 1), "X");
    EXPECT_EQ(Tips().back(), "The glowing cell must stay empty.");
    Main().btn_hint();
    EXPECT_EQ(Tips().back(), "Not enough coins: a hint costs 20 coins.");

    // No frame runs between the switch and the checks below, so the labels, the mark and the tip
    // must be rewritten within this call.
    engine::UseLanguage("zh", game::kFirstLanguage);
    EXPECT_EQ(HintButton(), "提示 20金币");
    EXPECT_EQ(HintMark(5, 1), "空");
    EXPECT_EQ(Tips().back(), "金币不足，提示需要20金币") << "a tip on screen is written again too";
    EXPECT_EQ(Progress().rfind("第1章 1/", 0), 0u) << Progress();
}

TEST_F(EnglishTest, DailyWinsCountTheirDaysInTheRightForm) {
    Main().LevelId = 6;
    WinTheDay({2027, 1, 5});
    EXPECT_EQ(Main().win_caption->text, "Daily Challenge");
    EXPECT_EQ(Main().win_textLEVEL->text, "Jan 5");
    EXPECT_EQ(Main().win_dailyStreak->text, "Streak: 1 day");
    Main().btn_UI_win_Back();
    Frame();
    EXPECT_EQ(TextAt("/Canvas/UI_main/DailyStrip/Status"), "Done today · streak: 1 day");

    // The day after the first win takes the streak from 1 to 2, and so from "day" to "days".
    WinTheDay({2027, 1, 6});
    EXPECT_EQ(Main().win_dailyStreak->text, "Streak: 2 days");
    Main().btn_UI_win_Back();
    Frame();
    Records().open_records();
    EXPECT_EQ(Records().daily->text, "2 days");
    EXPECT_EQ(Records().streak->text, "2 days");

    game::DailyCard& card = Daily();
    card.open_daily();
    EXPECT_EQ(card.dateLabel->text, "Wed, Jan 6, 2027");
    EXPECT_EQ(card.monthLabel->text, "Jan 2027");
    // The shared line keeps a zero-padded numeric date, 2027-01-06, unlike the card's written-out
    // one.
    EXPECT_EQ(game::DailyCard::ShareLine({2027, 1, 6}, 2), "Meowsum daily 2027-01-06 done! Streak: 2 days");

    engine::UseLanguage("zh", game::kFirstLanguage);
    Frame();
    EXPECT_EQ(card.dateLabel->text, "2027年1月6日 星期三") << "the weekday and month names too";
    EXPECT_EQ(card.monthLabel->text, "2027年1月");
    EXPECT_EQ(Records().daily->text, "2 天");
    EXPECT_EQ(TextAt("/Canvas/UI_main/DailyStrip/Status"), "今日已完成 · 连胜 2 天");
}

}  // namespace
