// The optional parts of the progress (stars, the lost level, the daily record, the coins earned):
// a store without them plays as before and is not written them; one that holds a value the game
// cannot use keeps the valid part of it, after a copy of the store is kept aside, with the one
// repair tip, and nothing else in the store changes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "game/test_game.h"
#include "game/tips.h"

namespace {

using testing_support::TestGame;

constexpr const char* kRepairedTip = "部分存档损坏，已备份并修复";

class ProgressPartsTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        SetToday({2027, 1, 6});
        Main().LevelId = 5;
        Main().dataSave();
        Shutdown();
    }

    std::filesystem::path StoreFile() const { return SavePath() / "progress.db"; }

    // Every key of the store with its text, read beside the game.
    std::map<std::string, std::string> Rows() const {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* all = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr);
        while (sqlite3_step(all) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        sqlite3_finalize(all);
        sqlite3_close(db);
        return rows;
    }

    int KeptCopies() const {
        int kept = 0;
        for (auto& entry : std::filesystem::directory_iterator(SavePath())) {
            const std::string name = entry.path().filename().string();
            kept += name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") &&
                    !name.ends_with("-shm");
        }
        return kept;
    }

    void RemoveKeptCopies() const {
        for (auto& entry : std::filesystem::directory_iterator(SavePath()))
            if (entry.path().filename().string().starts_with("progress.db.damaged-"))
                std::filesystem::remove(entry);
    }

    void Write(const std::string& key, const std::string& text) {
        engine::SaveStore store(StoreFile());
        store.SaveText(key, text);
    }
};

TEST_F(ProgressPartsTest, AStoreWithoutThemPlaysAsBeforeAndIsNotWrittenThem) {
    const auto before = Rows();
    Boot();
    Frame();
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(TextAt("/Canvas/UI_main/Progress/Label"), "第1章 5/8");
    EXPECT_EQ(TextAt("/Canvas/UI_main/DailyStrip/Status"), "今日未完成 · 连胜 0 天");
    Shutdown();
    EXPECT_EQ(Rows(), before);
}

TEST_F(ProgressPartsTest, AValueTheGameCannotUseKeepsItsValidPart) {
    struct Case {
        const char* name;
        const char* key;
        std::string stored;
        std::string repaired;  // as stored after the repair; the same text: no fault at all
    };
    const Case cases[] = {
        {"stars of a wrong shape", "levelStars", "[[1,3]]", "{}"},
        {"stars that are not JSON", "levelStars", "{\"1\":", "{}"},
        {"stars out of 1 to 3, of unknown or unwon levels", "levelStars",
         R"({"1":3,"2":4,"3":0,"4":2.5,"999":2,"5":1,"x":1,"02":2,"-1":1})", R"({"1":3})"},
        {"good stars", "levelStars", R"({"1":3,"4":1})", R"({"1":3,"4":1})"},
        {"a lost level not reached", "levelLost", "6", "0"},
        {"a lost level of a wrong shape", "levelLost", "\"5\"", "0"},
        {"a lost level won since", "levelLost", "3", "3"},
        {"days that are no dates", "dailyRecord",
         R"({"won":["2027-01-05","2027-13-01","5 Jan",20270105],"seen":"2027-01-05"})",
         R"({"seen":"2027-01-05","won":["2027-01-05"]})"},
        {"a day in the future", "dailyRecord", R"({"won":["2027-01-05","2027-02-01"],"seen":"2027-01-06"})",
         R"({"seen":"2027-01-06","won":["2027-01-05"]})"},
        {"a latest day that is no date", "dailyRecord",
         R"({"won":["2027-01-05","2027-01-09"],"seen":"soon"})",
         R"({"seen":"2027-01-06","won":["2027-01-05"]})"},
        {"days out of order and twice", "dailyRecord",
         R"({"won":["2027-01-06","2027-01-04","2027-01-04"],"seen":"2027-01-06"})",
         R"({"seen":"2027-01-06","won":["2027-01-04","2027-01-06"]})"},
        {"a daily record of a wrong shape", "dailyRecord", R"(["2027-01-05"])",
         R"({"seen":"2027-01-06","won":[]})"},
        // The clock was set back after these wins: later days are no fault.
        {"days after a clock set back", "dailyRecord",
         R"({"seen":"2027-01-08","won":["2027-01-07","2027-01-08"]})",
         R"({"seen":"2027-01-08","won":["2027-01-07","2027-01-08"]})"},
        {"coins earned below 0", "coinsEarned", R"({"total":-5,"exact":true})",
         R"({"exact":false,"total":52})"},
        {"coins earned without their kind", "coinsEarned", R"({"total":80})",
         R"({"exact":false,"total":80})"},
        {"coins earned of a wrong shape", "coinsEarned", R"("lots")", R"({"exact":false,"total":52})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        Write(c.key, c.stored);
        auto expected = Rows();
        expected[c.key] = c.repaired;
        const bool fault = c.repaired != c.stored;

        Boot();
        EXPECT_EQ(Tips(), fault ? std::vector<std::string>{kRepairedTip} : std::vector<std::string>{});
        EXPECT_EQ(KeptCopies(), fault ? 1 : 0);
        Shutdown();
        EXPECT_EQ(Rows(), expected) << "the valid part kept, nothing else changed";

        Boot();
        EXPECT_TRUE(Tips().empty()) << "told once: the repair is stored";
        Shutdown();
        engine::SaveStore(StoreFile()).SaveText(c.key, c.repaired);  // the next case starts from here
    }
}

}  // namespace
