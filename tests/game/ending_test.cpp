#include <gtest/gtest.h>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "framework/single_instance.h"
#include "game/board_fixture.h"
#include "game/lessons.h"
#include "support/level_records.h"

namespace {

using testing_support::BoardTest;

class EndingTest : public BoardTest {
protected:
    // A table of levels 1 to `last`, paying `gold[i]` for level i + 1.
    void UseTable(const std::vector<int>& gold) {
        Config::BinaryWriter writer;
        for (std::size_t i = 0; i < gold.size(); ++i) {
            Config::LevelDef d =
                testing_support::LevelRecord(static_cast<int>(i + 1), 2, 1, {1, 1, 0, 0}, {1, 0, 0, 0});
            d.getGold = gold[i];
            d.SavePublicData(writer);
        }
        auto table = Utils::SingleInstance<Config::LevelDefManager>::instance();
        table->LoadFromBytes(writer.Bytes());
        Main().theC = Main().levelRecord(Main().LevelId);  // past the end: the last record
    }
    void Win() {
        Drop(1, 2, 1);
        Advance(1.9);
        ASSERT_TRUE(Main().UI_Win->ActiveSelf());
    }
};

// The ending follows the last level's win card once it closes, with what this save earned from
// wins and videos, its stars and its cats; play then goes on past the table as endless play.
TEST_F(EndingTest, TheLastWinCardIsFollowedByTheEndingThenPlayGoesOnWithoutEnd) {
    for (int level : {1, 2, 4}) {
        Main().LevelId = level;
        Build({"CS"}, {1}, {1});
        UseTable({10, 25, 0, 7});
        Win();
        EXPECT_FALSE(Main().UI_ending->ActiveSelf()) << "the win card plays as before";
        if (level != 4) Main().Btn_nextLevel();
        EXPECT_FALSE(Main().UI_ending->ActiveSelf()) << "levels are left after " << level;
    }
    Main().ADplayEnd();  // the last card's video bonus: 4 x 7
    Main().btn_UI_win_Back();
    EXPECT_TRUE(Main().UI_ending->ActiveSelf());
    Advance(2.0);
    EXPECT_EQ(Main().ending_caption->text, "这一路赢得");
    EXPECT_EQ(Main().ending_textgold->text, "70") << "10 + 25 + 7 from the wins, 28 from the video";
    EXPECT_EQ(Main().ending_stars->text, "星星 9/12");
    EXPECT_EQ(Main().ending_cats->text, "猫咪 1 只");
    Main().btn_close_ending();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf());
    Frame();
    EXPECT_EQ(TextAt("/Canvas/UI_main/Progress/Label"), "无尽模式 第1盘");
    EXPECT_EQ(Main().LevelId, 5);

    // Past the end the last record plays on, and its wins show no ending again.
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    Win();
    Main().Btn_nextLevel();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf());
    EXPECT_EQ(Main().LevelId, 6);
    Main().btn_UI_setting_Back();
    Frame();
    EXPECT_EQ(TextAt("/Canvas/UI_main/Progress/Label"), "无尽模式 第2盘");
}

// A save from before the running total knows what its levels paid: at least that.
// From the last win card's next button the ending comes first, over the board just won; the
// next board, and any card it would teach, only once the ending is closed.
TEST_F(EndingTest, TheNextButtonShowsTheEndingBeforeTheNextBoard) {
    Main().LevelId = 4;
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    Win();
    const std::string wonBoard = TextAt("/Canvas/UI_Game/TopBar/LevelPill/text_levelid");
    Main().Btn_nextLevel();
    EXPECT_TRUE(Main().UI_ending->ActiveSelf());
    EXPECT_FALSE(Main().lessons->Showing());
    EXPECT_EQ(TextAt("/Canvas/UI_Game/TopBar/LevelPill/text_levelid"), wonBoard) << "no board built under it";
    Main().btn_close_ending();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf());
    EXPECT_EQ(TextAt("/Canvas/UI_Game/TopBar/LevelPill/text_levelid"), "5")
        << "the next board once it closes";
}

TEST_F(EndingTest, AnOlderSaveShowsAtLeastWhatItsLevelsPaid) {
    Main().LevelId = 4;
    Main().dataSave();
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    Win();
    Main().Btn_nextLevel();
    Advance(2.0);
    EXPECT_TRUE(Main().UI_ending->ActiveSelf());
    EXPECT_EQ(Main().ending_caption->text, "这一路至少赢得");
    EXPECT_EQ(Main().ending_textgold->text, "42");
}

}  // namespace
