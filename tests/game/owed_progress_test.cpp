// Progress the player has seen is never lost: a win is owed from the winning drop, owed progress
// outlives saves that fail and is stored whole once, and a change the store refuses shows nothing.

#include <gtest/gtest.h>

#include <functional>

#include "config/configure.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_network_host.h"
#include "game/board_fixture.h"
#include "game/lessons.h"
#include "game/shop.h"
#include "game/shop_item.h"
#include "game/sound_switches.h"
#include "game/store_refusal.h"
#include "game/tips.h"
#include "services/ad_controller.h"

namespace {

using testing_support::BoardTest;
using testing_support::StoreRefusal;

class OwedProgressTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Advance(1.0);  // the start-up requests are answered
        level = Main().LevelId;
        gold = Main().playerGold;
    }
    // A one-cat board that pays 25, won by its drop; the celebration runs on for 1.8 s.
    void WinningDrop() {
        Build({"CS"}, {1}, {1}, 25, 1);
        Drop(1, 2, 1);
    }
    game::SoundSwitches& Switches() {
        return *Find("/Canvas/UI_setting")->GetComponentInChildren<game::SoundSwitches>(true);
    }
    game::UI_shop& Shop() { return *Find("/Canvas/UI_shop")->GetComponent<game::UI_shop>(); }
    game::Obj_shopitem& FirstUnownedTile() {
        for (auto& t : Shop().theCS)
            if (t && !t->isbuy) return *t;
        throw std::runtime_error("every item is owned");
    }
    int level = 0;
    int gold = 0;
};

// Every way the game can end or leave the screen in the 1.8 s of celebration stores the win.
TEST_F(OwedProgressTest, AWinIsStoredByAPauseOrAQuitDuringTheCelebration) {
    const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
        {"pause", [&] { Eng().Pause(true); }},
        {"quit", [&] { Eng().Quit(); }},
    };
    for (auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        Boot();
        Advance(1.0);
        const int startLevel = Main().LevelId, startGold = Main().playerGold;
        WinningDrop();
        Advance(0.5);
        const std::string coinsShown = Main().text_goldnum->text;
        leave();
        EXPECT_EQ(Store().Load<int>("LevelId"), startLevel + 1);
        EXPECT_EQ(Store().Load<int>("playerGold"), startGold + 25);
        EXPECT_FALSE(Main().UI_Win->ActiveSelf()) << "the screen keeps its timing";
        EXPECT_EQ(Main().text_goldnum->text, coinsShown);
        Boot();
        EXPECT_EQ(Main().LevelId, startLevel + 1);
        EXPECT_EQ(Main().playerGold, startGold + 25);
    }
}

// A shop tap and a switch that fail while a win is owed keep it owed; the video bonus then
// stores the win with it in one commit, so a restart never plays the level again for its coins.
TEST_F(OwedProgressTest, OwedProgressOutlivesFailedSavesAndTheBonusStoresItOnce) {
    engine::sdk::AdNetworkHost::Acquire(Eng()).videoSeconds = 1;
    {
        StoreRefusal refusal(Store().File());
        WinningDrop();
        Advance(1.9);
        ASSERT_TRUE(Main().progressOwed());
        Main().open_Shop(1);
        Shop().choiceItem(&FirstUnownedTile());
        Switches().btn_sound();
        EXPECT_TRUE(Main().progressOwed()) << "a failed save never clears what is owed";
    }
    Main().btn_UI_win_ad();
    Advance(1.1);
    EXPECT_FALSE(Main().progressOwed());
    EXPECT_EQ(Store().Load<int>("LevelId"), level + 1);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 25 + 100);
    Boot();
    EXPECT_EQ(Main().LevelId, level + 1);
    EXPECT_EQ(Main().playerGold, gold + 125);
}

// A teaching card's mark goes with the win still owed, never ahead of it: a kill after the
// card closes finds both stored.
TEST_F(OwedProgressTest, ALessonClosedWhileAWinIsOwedStoresTheWinWithIt) {
    {
        StoreRefusal refusal(Store().File());
        WinningDrop();
        ASSERT_TRUE(Main().progressOwed());
    }
    Config::Configure::LoadConfigure(Config::Loading::Synchronous);  // the shipped levels again
    Main().CreateLevel(12);                                          // a board that teaches
    ASSERT_TRUE(Main().lessons->Showing());
    while (Main().lessons->Showing()) Main().lessons->btn_lesson_close();
    EXPECT_FALSE(Main().progressOwed());
    EXPECT_EQ(Store().Load<int>("LevelId"), level + 1);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 25);
    bool marked = false;
    for (const char* key : {"lessonHole", "lessonDecoy", "lessonKind2", "lessonKind3", "lessonSpecial"})
        marked = marked || Store().KeyExists(key);
    EXPECT_TRUE(marked);
}

// Under a store that refuses, a purchase takes no coins and reveals nothing, a switch keeps its
// state, and one tip says so each time; after a restart the screen shows what it showed.
TEST_F(OwedProgressTest, AChangeTheStoreRefusesShowsNothingAsDone) {
    Main().playerGold = 1000;
    Main().dataSave();
    Main().updateGoldUI();
    Main().open_Shop(1);
    const bool effectsMuted = engine::Audio().EffectsMuted();
    {
        StoreRefusal refusal(Store().File());
        game::Obj_shopitem& tile = FirstUnownedTile();
        const int id = tile.id;
        const std::size_t owned = Main().playerHadCats.size();
        Shop().choiceItem(&tile);
        Frame();
        EXPECT_EQ(Main().playerGold, 1000);
        EXPECT_EQ(Main().text_goldnum->text, "1000");
        EXPECT_EQ(Main().playerHadCats.size(), owned);
        EXPECT_FALSE(Main().UI_Get->ActiveSelf()) << "no reveal";
        for (auto& t : Shop().theCS) {
            if (t && t->id == id) {
                EXPECT_FALSE(t->isbuy);
            }
        }
        ASSERT_FALSE(Tips().empty());
        EXPECT_EQ(Tips().back(), "保存失败，未做更改，请稍后再试");

        const std::size_t tips = Tips().size();
        Switches().btn_sound();
        EXPECT_EQ(engine::Audio().EffectsMuted(), effectsMuted) << "the switch keeps its state";
        EXPECT_EQ(Tips().size(), tips + 1);
    }
    Boot();
    EXPECT_EQ(Main().playerGold, 1000);
    EXPECT_EQ(engine::Audio().EffectsMuted(), effectsMuted);
}

}  // namespace
