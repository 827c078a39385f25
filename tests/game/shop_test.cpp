/*
 * Runs the shop screen inside a started game, with a small item table in place of the loaded one.
 * Opening the shop for a type builds its tiles, and a tap on a tile changes the coins and the
 * owned items held by Main(), which the tests read back together with the tile markers, the tips,
 * the reveal screen and the save store. The table is swapped in SetUp, before a test opens the
 * shop. Tiles exist only for the type now listed, so a test opens or changes to a type before
 * tapping its items.
 */
#include "game/shop.h"

#include <gtest/gtest.h>

#include "config/binary_writer.h"
#include "config/shop_def_manager.h"
#include "engine/io/resources.h"
#include "framework/single_instance.h"
#include "game/item_reveal.h"
#include "game/test_game.h"
#include "game/tips.h"

namespace {

using testing_support::TestGame;

// The two numbers serve different lookups: tiles are found by id, while the owned-item maps are
// keyed by sid within their type. Item 102, for example, is tile 102 but playerHadCats.at(2), and
// toy 210 is playerHadToys.at(10).
Config::ShopDef Item(int id, int sid, int type, int price, int toyNum = 0, std::string bgpic = "",
                     std::string spic = "") {
    Config::ShopDef d;
    d.id = id;
    d.sid = sid;
    d.name = "item" + std::to_string(id);
    d.type = type;
    d.price = price;
    d.toyNum = toyNum;
    d.bgpic = std::move(bgpic);
    d.spic = std::move(spic);
    return d;
}

// A small shop of its own: two cats, toys of kinds 1 and 2, three backgrounds.
class ShopTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Config::BinaryWriter w;
        // The sids match what a new game already has in use: cat 1, toys 1 and 10, background 1.
        // The tests rely on this and set up only the extra items they need.
        for (auto& d :
             {Item(101, 1, 1, 0, 0, "ginger"), Item(102, 2, 1, 50, 0, "tabby"),
              Item(201, 1, 2, 0, 1, "", "pic/toys/toy_01"), Item(202, 2, 2, 30, 1, "", "pic/toys/toy_02"),
              Item(210, 10, 2, 0, 2, "", "pic/toys/toy_10"), Item(211, 11, 2, 40, 2, "", "pic/toys/toy_11"),
              Item(219, 19, 2, 0, 3, "", "pic/toys/toy_19"),
              Item(301, 1, 3, 0, 0, "pic/bg/bg_01", "pic/bg/bg_01_s"),
              Item(302, 2, 3, 100, 0, "pic/bg/bg_02", "pic/bg/bg_02_s"),
              Item(303, 3, 3, 101, 0, "pic/bg/bg_03", "pic/bg/bg_03_s")})
            d.SavePublicData(w);
        Utils::SingleInstance<Config::ShopDefManager>::instance()->LoadFromBytes(w.Bytes());
    }
    game::UI_shop& Shop() { return *Find("/Canvas/UI_shop")->GetComponent<game::UI_shop>(); }
    // Searches the current listing on each call and skips empty entries, so a test gets the
    // present tile even after the listing was rebuilt. An id of another type throws, which ends
    // the test with a clear message.
    game::Obj_shopitem& Tile(int id) {
        for (auto& t : Shop().theCS)
            if (t && t->id == id) return *t;
        throw std::runtime_error("no tile " + std::to_string(id));
    }
    void TapTile(int id) { Tile(id).btn_choice(); }
    // Reads the tips still alive, in child order. Tests take back() as the latest one, and earlier
    // tips stay in the list while they show.
    std::vector<std::string> Tips() {
        std::vector<std::string> out;
        for (auto& c : Main().TipsPos->Children())
            if (c->IsAlive()) out.push_back(c->GetComponent<game::Obj_Tips>()->Word->text);
        return out;
    }
    void Open(int type) { Main().open_Shop(type); }
};

TEST_F(ShopTest, ListsOneKindInTableOrderWithItsMarkers) {
    Open(2);
    ASSERT_EQ(Shop().theCS.size(), 5u);
    EXPECT_TRUE(Shop().ToysBtnPic->ActiveSelf());
    EXPECT_FALSE(Shop().CatsBtnPic->ActiveSelf());
    // Three markers tell a tile's state: cancelPos for in use, choicePos for owned but not in use,
    // buyPos for not owned.
    EXPECT_TRUE(Tile(201).cancelPos->ActiveSelf());
    EXPECT_TRUE(Tile(202).buyPos->ActiveSelf());
    EXPECT_EQ(Tile(202).Price->text, "30");
    EXPECT_EQ(Tile(211).inttoyNum, 2);
    EXPECT_EQ(Tile(211).toyNum->text, "2");
    EXPECT_TRUE(Tile(211).toyNumPos->ActiveSelf());
    Shop().btn_changeType(1);
    EXPECT_EQ(Shop().theCS.size(), 2u);
    EXPECT_TRUE(Tile(102).CatsAnime->ActiveSelf());
    EXPECT_FALSE(Tile(102).ItemPic->ActiveSelf());
}

TEST_F(ShopTest, PriceEqualToCoinsBuysAndOneMoreIsRefused) {
    // 100 coins sit exactly on the boundary between background 302 at 100 and background 303 at
    // 101.
    Main().playerGold = 100;
    Open(3);
    EXPECT_NE(Tile(302).Price->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Tile(303).Price->color, (engine::Color{1, 0, 0, 1}));
    TapTile(303);
    EXPECT_EQ(Tips(), std::vector<std::string>{"喵喵币不足~通关获得更多吧"});
    EXPECT_EQ(Main().playerGold, 100);
    EXPECT_FALSE(Main().playerHadBg.contains(3));
    TapTile(302);
    EXPECT_EQ(Main().playerGold, 0);
    EXPECT_EQ(Store().Load<int>("playerGold"), 0);
    EXPECT_EQ(Main().text_goldnum->text, "0");
    // Only one background is in use at a time, so buying one also takes the old one out of use.
    EXPECT_TRUE(Main().playerHadBg.at(2).isUse);
    EXPECT_FALSE(Main().playerHadBg.at(1).isUse);
    EXPECT_TRUE(Tile(302).cancelPos->ActiveSelf());
    EXPECT_FALSE(Tile(301).cancelPos->ActiveSelf());
    EXPECT_TRUE(Tile(301).choicePos->ActiveSelf());
    // The board background switches at once and the reveal screen shows the item.
    EXPECT_EQ(Main().gameBg->picture, engine::Resources::LoadSprite("pic/bg/bg_02"));
    EXPECT_TRUE(Main().UI_Get->ActiveSelf());
    auto* reveal = Main().UI_Get->GetComponent<game::UI_get>();
    EXPECT_TRUE(reveal->type3->ActiveSelf());
    EXPECT_EQ(reveal->text_name->text, "阳光草地");  // the catalogue's name for the item's id
    EXPECT_EQ(reveal->getPic2->picture, engine::Resources::LoadSprite("pic/bg/bg_02_s"));
    // Read back from the store, so both halves of the swap are known to be saved, not just changed
    // in memory.
    const auto saved = Store().Load<game::PlayerItems>("playerHadBg");
    EXPECT_TRUE(saved.at(2).isUse);
    EXPECT_FALSE(saved.at(1).isUse);
}

TEST_F(ShopTest, SwitchingBackgroundsAndTappingTheOneInUse) {
    // Owned but not in use, so the tap switches to it instead of buying it.
    Main().playerHadBg[2] = {true, false};
    Open(3);
    // Hidden first, so the later check shows that a plain switch does not open the reveal.
    Main().UI_Get->SetActive(false);
    TapTile(302);
    EXPECT_EQ(Tips(), std::vector<std::string>{"更换成功~"});
    EXPECT_FALSE(Main().UI_Get->ActiveSelf());
    EXPECT_TRUE(Main().playerHadBg.at(2).isUse);
    EXPECT_FALSE(Main().playerHadBg.at(1).isUse);
    EXPECT_EQ(Main().gameBg->picture, engine::Resources::LoadSprite("pic/bg/bg_02"));
    TapTile(302);
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "正在使用中，试试别的吧");
    EXPECT_EQ(Tips().size(), 2u) << "two tips show at once";
    EXPECT_TRUE(Main().playerHadBg.at(2).isUse);
}

// Unlike backgrounds, several cats can be in use together: a tap toggles one, and is refused only
// when it would leave none.
TEST_F(ShopTest, TheLastCatSkinStaysInUse) {
    Main().playerGold = 50;
    Open(1);
    TapTile(101);
    EXPECT_EQ(Tips(), std::vector<std::string>{"至少要出场一只猫咪"});
    EXPECT_TRUE(Main().playerHadCats.at(1).isUse);
    TapTile(102);  // bought: both in use
    EXPECT_EQ(Main().playerGold, 0);
    EXPECT_TRUE(Main().playerHadCats.at(2).isUse);
    EXPECT_TRUE(Main().UI_Get->GetComponent<game::UI_get>()->type1->ActiveSelf());
    TapTile(101);
    EXPECT_FALSE(Main().playerHadCats.at(1).isUse);
    EXPECT_TRUE(Tile(101).choicePos->ActiveSelf());
    TapTile(102);
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "至少要出场一只猫咪");
    EXPECT_TRUE(Main().playerHadCats.at(2).isUse);
    TapTile(101);
    EXPECT_TRUE(Main().playerHadCats.at(1).isUse);
    EXPECT_TRUE(Store().Load<game::PlayerItems>("playerHadCats").at(1).isUse);
}

TEST_F(ShopTest, ToysOfEachBallKindAreCountedApart) {
    // Adds a spare to each kind: sid 2 is a kind 1 toy and sid 11 a kind 2 toy, neither in use.
    Main().playerHadToys[2] = {true, false};
    Main().playerHadToys[11] = {true, false};
    Open(2);
    TapTile(201);
    EXPECT_EQ(Tips(), std::vector<std::string>{"每个种类的球至少选择1个~"});
    TapTile(210);
    EXPECT_EQ(Tips().size(), 2u);
    EXPECT_TRUE(Main().playerHadToys.at(1).isUse);
    EXPECT_TRUE(Main().playerHadToys.at(10).isUse);
    TapTile(202);  // kind 1 now has two in use
    TapTile(201);
    EXPECT_FALSE(Main().playerHadToys.at(1).isUse);
    // Toy 2 of kind 1 is still in use here, so a count over all toys would let toy 10 go; the
    // count within kind 2 is 1 and refuses it.
    TapTile(210);
    EXPECT_TRUE(Main().playerHadToys.at(10).isUse) << "kind 2 still has only one";
}

TEST_F(ShopTest, OtherTilesKeepTheirPriceColourUntilTheListingIsRebuilt) {
    const engine::Color red{1, 0, 0, 1};
    Main().playerGold = 60;
    Open(2);
    // 60 coins cover the price of 40, so the tile is built without red.
    EXPECT_NE(Tile(211).Price->color, red);
    TapTile(202);  // 30 left, below the 40 of toy 211
    EXPECT_EQ(Main().playerGold, 30);
    EXPECT_NE(Tile(211).Price->color, red);
    Shop().btn_changeType(1);
    // Going through type 1 is needed, because asking for the type already listed does nothing and
    // would leave the old colours.
    Shop().btn_changeType(2);
    EXPECT_EQ(Tile(211).Price->color, red);
}

TEST_F(ShopTest, AKindWithoutItemsGivesAnEmptyListingWithItsTab) {
    Config::BinaryWriter w;
    // A table with one cat only, so type 3 has nothing to list.
    Item(101, 1, 1, 0, 0, "ginger").SavePublicData(w);
    Utils::SingleInstance<Config::ShopDefManager>::instance()->LoadFromBytes(w.Bytes());
    Open(3);
    EXPECT_TRUE(Shop().theCS.empty());
    EXPECT_TRUE(Shop().BgsBtnPic->ActiveSelf());
    EXPECT_FALSE(Shop().CatsBtnPic->ActiveSelf());
    Shop().btn_changeType(3);  // the kind already listed: nothing happens
    EXPECT_EQ(Shop().nowChoiceNum, 3);
}

TEST_F(ShopTest, ItemsInUseReachTheNextBoard) {
    Main().playerGold = 200;
    Open(1);
    // The order matters: cat 102 must be in use before 101 is tapped, or 101 would be the last one
    // and stay.
    TapTile(102);
    TapTile(101);  // ginger out of use: only tabby dresses the cats
    Open(2);
    TapTile(202);
    Main().btn_main_start();
    EXPECT_EQ(Main().catsName, std::vector<std::string>{"tabby"});
    // Toys 1 and 2 are both kind 1 and both in use, so the kind 1 pictures number two, with the
    // newly bought one second.
    EXPECT_EQ(Main().Ball_1.size(), 2u);
    EXPECT_EQ(Main().Ball_1[1], engine::Resources::LoadSprite("pic/toys/toy_02"));
    // A second start fills the same lists again; without clearing them first, Ball_1 would hold 4
    // pictures.
    Main().btn_main_start();
    EXPECT_EQ(Main().Ball_1.size(), 2u) << "rebuilt, not doubled";
}

}  // namespace
