/*
 * Kills a child process again and again while it saves, and checks that what it leaves is one
 * consistent save. ProgressKillTest starts the ProgressChild test through RunAndKill and names the
 * save folder in an environment variable. The child signals that it is ready, then earns and buys
 * without end. After each kill the parent reads the store into a Snapshot and compares it with the
 * one before; the folder is shared by all 200 runs, so progress adds up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "config/binary_writer.h"
#include "config/shop_def_manager.h"
#include "framework/single_instance.h"
#include "game/shop.h"
#include "game/test_game.h"
#include "support/kill_child.h"

namespace {

// The child boots on the save folder this names (the game fixture reads it).
constexpr const char* kChildEnv = "MEOWSUM_TEST_SAVE_DIR";
constexpr int kToyPrice = 3;
constexpr int kWinGold = 10;

// Many cheap toys, so the child can buy one on every round.
void UseManyToys() {
    Config::BinaryWriter w;
    auto add = [&](int id, int sid, int type, int price, int toyNum, std::string bgpic, std::string spic) {
        Config::ShopDef d;
        d.id = id;
        d.sid = sid;
        d.name = "item";
        d.type = type;
        d.price = price;
        d.toyNum = toyNum;
        d.bgpic = std::move(bgpic);
        d.spic = std::move(spic);
        d.SavePublicData(w);
    };
    add(101, 1, 1, 0, 0, "ginger", "");
    add(301, 1, 3, 0, 0, "pic/bg/bg_01", "pic/bg/bg_01_s");
    // Free toys with toyNum 1, 2 and 3. They are the three a new player owns, which the coin
    // equation below subtracts.
    for (int sid : {1, 10, 19})
        add(200 + sid, sid, 2, 0, sid == 1 ? 1 : sid == 10 ? 2 : 3, "", "pic/toys/toy_01");
    for (int sid = 100; sid < 400; ++sid) add(1000 + sid, sid, 2, kToyPrice, 1, "", "pic/toys/toy_01");
    Utils::SingleInstance<Config::ShopDefManager>::instance()->LoadFromBytes(w.Bytes());
}

// The child: wins and purchases through the game's own saving paths, until it is killed.
class ProgressChild : public testing_support::TestGame {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without the variable no game is booted.
        if (!std::getenv(kChildEnv)) GTEST_SKIP() << "runs only as the child of the kill test";
        TestGame::SetUp();
    }
};

TEST_F(ProgressChild, DISABLED_SavesForever) {
    UseManyToys();
    game::main& m = Main();
    m.open_Shop(2);
    auto& shop = *game::UI_shop::theShop;
    testing_support::SignalReady();
    for (;;) {
        m.playerGold += kWinGold;  // what the win sequence pays and saves
        m.LevelId += 1;
        m.dataSave();
        // Buys at most one toy a round. Empty tiles and owned toys are passed over, and when no
        // toy is left the rounds only win.
        for (auto& tile : shop.theCS)
            if (tile && !tile->isbuy) {
                tile->btn_choice();
                break;
            }
    }
}

struct Snapshot {
    bool started = false;
    int level = 0, gold = 0, toys = 0;
};

Snapshot Read(const std::filesystem::path& store) {
    Snapshot s;
    if (!std::filesystem::exists(store)) return s;
    engine::SaveStore db(store);
    // A store without the first-start marker counts as not started, and its values are not read.
    if (!db.KeyExists("firstStart")) return s;
    s.started = true;
    s.level = db.Load<int>("LevelId");
    s.gold = db.Load<int>("playerGold");
    s.toys = static_cast<int>(db.Load<game::PlayerItems>("playerHadToys").size());
    return s;
}

TEST(ProgressKillTest, EveryKillLeavesOneWholeSave) {
    if (std::getenv(kChildEnv)) GTEST_SKIP();
    testing_support::TempDir save("meowsum-kill");
    std::mt19937 random(1234);
    Snapshot last;
    int progressed = 0;
    testing_support::KillWindow window(40);
    for (int kill = 0; kill < 200; ++kill) {
        ASSERT_TRUE(testing_support::RunAndKill("ProgressChild.DISABLED_SavesForever", kChildEnv,
                                                save.Path().string(), random, window.MaxMs()))
            << "the child did not start, or ended by itself, at kill " << kill;
        Snapshot now;
        ASSERT_NO_THROW(now = Read(save.Path() / "progress.db")) << "after kill " << kill;
        if (!now.started) {
            // A kill may come before the first save, but once a started store has been seen, later
            // ones must be started too.
            ASSERT_FALSE(last.started) << "a started store lost its progress after kill " << kill;
            window.After(false);
            continue;
        }
        // Coins, level and owned toys all come from one and the same save.
        EXPECT_EQ(now.gold, 100 + kWinGold * (now.level - 1) - kToyPrice * (now.toys - 3))
            << "after kill " << kill;
        EXPECT_GE(now.level, last.level);
        if (now.level > last.level) ++progressed;
        window.After(now.level > last.level);
        last = now;
    }
    // Without progress between kills the checks above would compare the same save over and over.
    EXPECT_GT(progressed, 100) << "the child must get to save between most kills";
}

}  // namespace
