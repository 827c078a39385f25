// The one save policy, driven without a scene: every commit stores the whole progress as held,
// what is owed goes with the next commit of any kind, and nothing is stored ahead of it.

#include "game/progress_keeper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/save_store.h"
#include "game/store_refusal.h"
#include "support/test_engine.h"

namespace {

using game::PlayerItem;
using game::ProgressKeeper;
using testing_support::StoreRefusal;
using testing_support::TempDir;

class ProgressKeeperTest : public testing::Test {
protected:
    std::filesystem::path File() const { return m_dir.Path() / "progress.db"; }
    engine::SaveStore& Store() { return *m_store; }
    static ProgressKeeper::SavesBeside SaveKey(const char* key) {
        return [key](engine::SaveStore& store) { store.Save(key, 1); };
    }
    void Reopen() {
        m_store.reset();
        m_store = std::make_unique<engine::SaveStore>(File());
    }

    TempDir m_dir{"keeper"};
    std::unique_ptr<engine::SaveStore> m_store = std::make_unique<engine::SaveStore>(File());
    ProgressKeeper keeper{[this]() -> engine::SaveStore& { return Store(); }};
};

TEST_F(ProgressKeeperTest, AnOwedWinGoesWithTheNextCommitOfAnyKind) {
    keeper.held.level = 1;
    keeper.held.gold = 100;
    keeper.held.cats = {{1, PlayerItem{true, true}}};
    keeper.Commit();
    keeper.held.level = 2;
    keeper.held.gold = 125;
    {
        StoreRefusal refusal(File());
        EXPECT_FALSE(keeper.CommitOrOwe());
        EXPECT_TRUE(keeper.Owed());
        EXPECT_FALSE(keeper.TryCommit(SaveKey("lessonKind2"))) << "refused: the mark waits with the win";
        EXPECT_TRUE(keeper.Owed()) << "a refused commit never clears what is owed";
    }
    EXPECT_EQ(Store().Load<int>("LevelId"), 1);
    EXPECT_FALSE(Store().KeyExists("lessonKind2")) << "no key stored ahead of the progress it belongs to";

    EXPECT_TRUE(keeper.TryCommit(SaveKey("lessonKind2")));
    EXPECT_FALSE(keeper.Owed());
    Reopen();
    EXPECT_EQ(Store().Load<int>("LevelId"), 2);
    EXPECT_EQ(Store().Load<int>("playerGold"), 125);
    EXPECT_EQ(Store().Load<int>("lessonKind2"), 1);
    EXPECT_EQ(Store().Load<game::PlayerItems>("playerHadCats").size(), 1u);
}

// A step owed before the next commit (a copy of the store as found, a marker) runs inside the
// first commit that stores, once, before its saves; a refused commit keeps it owed.
TEST_F(ProgressKeeperTest, AStepOwedBeforeTheNextCommitRunsInTheCommitThatStores) {
    keeper.held.level = 3;
    keeper.held.gold = 10;
    int runs = 0;
    bool sawOldLevel = false;
    keeper.BeforeNextCommit([&](engine::SaveStore& store) {
        ++runs;
        sawOldLevel = !store.KeyExists("LevelId");
        store.Save("firstStart", 1);
    });
    EXPECT_TRUE(keeper.Owed());
    {
        StoreRefusal refusal(File());
        EXPECT_FALSE(keeper.CommitOrOwe());
    }
    EXPECT_FALSE(Store().KeyExists("firstStart"));
    EXPECT_TRUE(keeper.CommitOrOwe());
    EXPECT_TRUE(sawOldLevel) << "the step runs before the progress is written";
    EXPECT_FALSE(keeper.Owed());
    EXPECT_EQ(Store().Load<int>("firstStart"), 1);
    EXPECT_EQ(Store().Load<int>("LevelId"), 3);
    const int runsWhenStored = runs;
    keeper.Commit();
    EXPECT_EQ(runs, runsWhenStored) << "a stored step does not run again";
}

}  // namespace
