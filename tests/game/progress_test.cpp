/*
 * Checks the player's progress on its way between the controller's fields, the save store and the
 * labels on screen. These three change at different moments: a field at once, the store when a
 * save runs, and a label when it is refreshed. The tests therefore read each of them separately,
 * and call Boot to prove that a value comes back from the store.
 */
#include <gtest/gtest.h>

#include "config/shop_def_manager.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "framework/single_instance.h"
#include "game/test_game.h"

namespace {

using game::PlayerItem;
using game::PlayerItems;
using testing_support::TestGame;

constexpr const char* kLevelText = "/Canvas/UI_main/LevelBadge/UI_maintextLevel";
constexpr const char* kCoinText = "/Canvas/HUD/Coins/text_goldnum";

// A plain list in key order compares with a literal in one step, entries and flags together.
std::vector<std::pair<int, PlayerItem>> Items(const PlayerItems& m) {
    return {m.begin(), m.end()};
}

class ProgressTest : public TestGame {};

TEST_F(ProgressTest, FirstStartWritesDefaultsAndShowsThem) {
    EXPECT_EQ(Store().Load<int>("firstStart"), 1);
    EXPECT_EQ(Store().Load<int>("LevelId"), 1);
    EXPECT_EQ(Store().Load<int>("playerGold"), 100);
    // The first flag means owned, the second in use.
    const PlayerItem owned{true, true};
    using V = std::vector<std::pair<int, PlayerItem>>;
    EXPECT_EQ(Items(Store().Load<PlayerItems>("playerHadCats")), (V{{1, owned}}));
    EXPECT_EQ(Items(Store().Load<PlayerItems>("playerHadToys")), (V{{1, owned}, {10, owned}, {19, owned}}));
    EXPECT_EQ(Items(Store().Load<PlayerItems>("playerHadBg")), (V{{1, owned}}));
    EXPECT_EQ(TextAt(kLevelText), "1");
    EXPECT_EQ(TextAt(kCoinText), "100");
    EXPECT_EQ(game::main::themain.Get(), &Main());
    // The controller holds the shop table's own map.
    EXPECT_EQ(Main().allShopPool, &Utils::SingleInstance<Config::ShopDefManager>::instance()->Data());
}

TEST_F(ProgressTest, AddGoldSavesCoinsButLeavesTheDisplay) {
    Main().addGold(-30);
    EXPECT_EQ(Main().playerGold, 70);
    EXPECT_EQ(Store().Load<int>("playerGold"), 70);
    EXPECT_EQ(TextAt(kCoinText), "100");
    Main().updateGoldUI();
    EXPECT_EQ(TextAt(kCoinText), "70");
    // The balance is not held at zero: 70 less 200 is stored and shown as -130.
    Main().addGold(-200);
    Main().updateGoldUI();
    EXPECT_EQ(TextAt(kCoinText), "-130");
}

TEST_F(ProgressTest, SavedProgressIsLoadedOnTheNextStart) {
    Main().LevelId = 12;
    Main().playerGold = 345;
    // Owned but not in use; the differing flags would reveal a save that mixed up the two.
    Main().playerHadCats[3] = PlayerItem{true, false};
    // The assignments above live in memory alone until this call writes them.
    Main().dataSave();
    Boot();
    EXPECT_EQ(Main().LevelId, 12);
    EXPECT_EQ(TextAt(kLevelText), "12");
    EXPECT_EQ(TextAt(kCoinText), "345");
    // Key 3 sorts after the starting skin 1, so the loaded entry is the last.
    EXPECT_EQ(Items(Main().playerHadCats).back(), (std::pair<int, PlayerItem>{3, {true, false}}));
}

TEST_F(ProgressTest, TheLastBackgroundInUseWins) {
    PlayerItems bg;
    bg[1] = {true, true};
    bg[2] = {true, true};
    // Two backgrounds in use is a state the shop's taps do not produce, so it is written straight
    // to the store for Boot to load.
    Store().Save("playerHadBg", bg);
    Boot();
    std::string expected;
    for (auto& [id, def] : *Main().allShopPool)
        if (def->type == Config::ShopKind::kBackground && def->sid == 2) expected = def->bgpic;
    ASSERT_FALSE(expected.empty());
    auto* image = Main().gameBg.Get();
    EXPECT_EQ(image->picture, engine::Resources::LoadSprite(expected));
}

}  // namespace
