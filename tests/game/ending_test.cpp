#include <gtest/gtest.h>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "framework/single_instance.h"
#include "game/board_fixture.h"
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

TEST_F(EndingTest, TheTablesLastLevelEndsWithOneCardThenPlayGoesOn) {
    Main().LevelId = 2;
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    Win();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf()) << "levels are left";

    Main().LevelId = 4;
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    const int before = Main().playerGold;
    Win();
    EXPECT_TRUE(Main().UI_ending->ActiveSelf());
    EXPECT_EQ(Main().ending_textgold->text, "42");  // what the four levels paid
    EXPECT_EQ(Main().playerGold, before + 7);
    EXPECT_EQ(Main().LevelId, 5);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf()) << "the win card is under it";
    Main().btn_close_ending();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf());
    EXPECT_TRUE(Main().UI_Win->ActiveSelf());

    // Past the end the last record plays on, and its wins show no card again.
    Build({"CS"}, {1}, {1});
    UseTable({10, 25, 0, 7});
    Win();
    EXPECT_FALSE(Main().UI_ending->ActiveSelf());
    EXPECT_EQ(Main().LevelId, 6);
}

}  // namespace
