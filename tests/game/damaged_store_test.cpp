/*
 * Damages a real saved store in many ways and checks what the next start makes of it. SetUp plays,
 * saves and shuts the game down, then keeps the file's bytes in m_saved; the tests write those
 * bytes back, harm them through raw edits or SQL, and Boot on the result. A file broken as a whole
 * is set aside and a new store begun, while a sound file with an unusable value is copied and that
 * value repaired. The game has to be shut down before the file is rewritten, since the helpers
 * work behind its back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "game/test_game.h"
#include "game/tips.h"

namespace {

using game::PlayerItem;
using game::PlayerItems;
using testing_support::TempDir;
using testing_support::TestGame;

// Shown when the whole store was replaced, so the player starts over.
constexpr const char* kReplacedTip = "存档损坏，已备份并重新开始";
// Shown when single values were repaired and the rest of the progress was kept.
constexpr const char* kRepairedTip = "部分存档损坏，已备份并修复";
constexpr const char* kSettingKey = "soundOn";  // a key outside the progress, as settings are

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Truncation matters when a cut image replaces a longer file: 8500 bytes over 12288 must leave
    // no old tail. The stream is a temporary, so the file is closed when the statement ends.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void FlipBit(std::string& bytes, std::size_t at) {
    // Flips the lowest bit, which turns the "f" of "firstStart" into "g": the bytes still look
    // like a key, but not the one the index holds.
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
}

// Keys sit twice in a store: in the rows' page first, in the key index (the last page) after.
void FlipBitInKey(std::string& bytes, const std::string& key, bool inIndex) {
    // The first match lies in the rows' page and the last one in the index, so changing one of
    // them makes the two disagree.
    const std::size_t at = inIndex ? bytes.rfind(key) : bytes.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    FlipBit(bytes, at);
}

// With `leaveJournal`, the change stays in the -wal, as after a game killed before its journal
// was folded into the file.
void Sql(const std::filesystem::path& file, const char* sql, bool leaveJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite normally folds the journal into the file when the last connection closes. This
    // setting stops that, so the -wal file stays behind with the change in it.
    if (leaveJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string StoredText(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string text;
    // Reads the raw text past the game's own store class, and read-only, so looking at a kept copy
    // changes nothing in it. A key that is not there gives an empty string.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &get, nullptr);
    sqlite3_bind_text(get, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(get) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
    // The statement is finalized first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(get);
    sqlite3_close(db);
    return text;
}

class DamagedStoreTest : public TestGame {
protected:
    // A real saved store: level 7, 345 coins, toy 2 bought, and a setting beside the progress.
    void SetUp() override {
        TestGame::SetUp();
        Main().LevelId = 7;
        Main().playerGold = 345;
        Main().playerHadToys[2] = PlayerItem{true, false};
        Main().dataSave();
        // Saved apart from dataSave, so the tests can tell a repair, which keeps this key, from a
        // new store.
        Store().Save(kSettingKey, 0);
        Shutdown();
        // With a journal left over, the file alone would not hold the whole save and m_saved would
        // be incomplete.
        ASSERT_FALSE(std::filesystem::exists(StoreFile().string() + "-wal")) << "the store is closed whole";
        m_saved = ReadBytes(StoreFile());
        // Page 2 starts at byte 4096 and page 3 at 8192. The cuts at 8500 and 10240 fall inside
        // page 3, and the edits at 2 * 4096 hit its header, so another page count would move the
        // damage elsewhere.
        ASSERT_EQ(m_saved.size(), 3u * 4096) << "the cases below are placed in a three-page store";
    }

    std::filesystem::path StoreFile() const { return SavePath() / "progress.db"; }

    // The prefix also matches the -wal and -shm files beside a copy, so nothing of an earlier case
    // is left to be counted.
    void RemoveKeptCopies() const {
        for (auto& entry : std::filesystem::directory_iterator(SavePath()))
            if (entry.path().filename().string().starts_with("progress.db.damaged-"))
                std::filesystem::remove(entry);
    }

    // Lists the copies themselves without their -wal and -shm files, so one fault gives one entry.
    std::vector<std::filesystem::path> KeptCopies() const {
        std::vector<std::filesystem::path> kept;
        for (auto& entry : std::filesystem::directory_iterator(SavePath())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                kept.push_back(entry.path());
        }
        return kept;
    }

    // Children of TipsPos that carry no Obj_Tips are passed over.
    std::vector<std::string> Toasts() {
        std::vector<std::string> words;
        for (std::size_t i = 0; i < Main().TipsPos->ChildCount(); ++i)
            if (auto* tip = Main().TipsPos->Child(i)->GetComponent<game::Obj_Tips>())
                words.push_back(tip->Word->text);
        return words;
    }

    // The undamaged image. Cases change a copy or the file on disk, so each starts from the same
    // save.
    std::string m_saved;
};

// Damage to the file itself: it is kept aside as found and a new store started.
struct PageDamage {
    const char* name;
    // Edits the image in memory before it is written, and may shorten it.
    std::function<void(std::string& bytes)> damage;
};

TEST_F(DamagedStoreTest, APageDamagedAnywhereIsKeptAsideAndANewStoreStarted) {
    const PageDamage cases[] = {
        {"cut inside the last page at 8500", [](std::string& b) { b.resize(8500); }},
        {"cut inside the last page at 10240", [](std::string& b) { b.resize(10240); }},
        {"cut by its last byte", [](std::string& b) { b.resize(b.size() - 1); }},
        {"a bit flipped in a key of the rows", [](std::string& b) { FlipBitInKey(b, "firstStart", false); }},
        {"a bit flipped in the key index", [](std::string& b) { FlipBitInKey(b, "LevelId", true); }},
        {"a bit flipped in the index page's cell count", [](std::string& b) { FlipBit(b, 2 * 4096 + 3); }},
        {"a b-tree page of an unknown kind", [](std::string& b) { b[2 * 4096] = 0x77; }},
        {"the rows' page of an unknown kind", [](std::string& b) { b[4096] = 0x77; }},
    };
    for (const PageDamage& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        std::string damaged = m_saved;
        c.damage(damaged);
        WriteBytes(StoreFile(), damaged);

        // Has to exist before Boot, where the damage is found and logged.
        engine::LogCapture log;
        Boot();
        const auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), damaged) << "kept as it was found";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + kept[0].string()));
        // Level 1 and 100 coins are the values of a first start; the saved 7 and 345 are now in
        // the kept copy.
        EXPECT_EQ(Main().LevelId, 1);
        EXPECT_EQ(Main().playerGold, 100);
        EXPECT_EQ(Toasts(), std::vector<std::string>{kReplacedTip});
        Main().CreateLevel(Main().LevelId);

        // The second start finds a sound new store, so it neither tells the player nor makes
        // another copy.
        Boot();
        EXPECT_TRUE(Toasts().empty()) << "told once";
        EXPECT_EQ(KeptCopies().size(), 1u);
        // Closes the store before the next case overwrites its file, so no open connection or old
        // journal meets the new bytes.
        Shutdown();
    }
}

// A sound file with one key the game cannot use: that key is repaired, the rest kept.
// What the player has after the repair: the level, the coins, and whether the bought toy 2 and
// the first-start cat 1 are still owned.
struct KeyDamage {
    const char* name;
    const char* sql;
    // The key the warning in the log has to name.
    const char* key;
    // The defaults are the progress saved in SetUp, so a case lists just what its damage costs the
    // player.
    int level = 7;
    int gold = 345;
    bool toyKept = true;
    bool everyCatKept = true;  // every cat record as stored is still owned
};

// An unreadable key takes its first-start value; a readable one the game cannot play with is
// repaired keeping every record: bounds are held, what is missing is put in use.
TEST_F(DamagedStoreTest, AKeyTheGameCannotUseIsRepairedAfterACopyIsKept) {
    // Levels 0 and -3 become 1, and numbers above the bound come down to 1,000,000,000. A toy list
    // with an incomplete record cannot be read, so the whole list goes back to the first-start
    // toys and toy 2 is lost. A readable list with no toy in use for a ball kind keeps toy 2,
    // while a record marked as not bought is dropped.
    const KeyDamage cases[] = {
        {"level of a wrong shape", R"(UPDATE kv SET value='"nine"' WHERE key='LevelId')", "LevelId", 1},
        {"cats of a wrong shape", R"(UPDATE kv SET value='"cats"' WHERE key='playerHadCats')",
         "playerHadCats"},
        {"a toy record without a flag",
         R"(UPDATE kv SET value='[[1,{"isBuy":true}]]' WHERE key='playerHadToys')", "playerHadToys", 7, 345,
         false},
        {"coins missing", "DELETE FROM kv WHERE key='playerGold'", "playerGold", 7, 100},
        {"level 0", "UPDATE kv SET value='0' WHERE key='LevelId'", "LevelId", 1},
        {"level below 0", "UPDATE kv SET value='-3' WHERE key='LevelId'", "LevelId", 1},
        {"a level no win may raise", "UPDATE kv SET value='2147483647' WHERE key='LevelId'", "LevelId",
         1'000'000'000},
        {"coins no win may raise", "UPDATE kv SET value='2147483600' WHERE key='playerGold'", "playerGold", 7,
         1'000'000'000},
        {"no cat owned", "UPDATE kv SET value='[]' WHERE key='playerHadCats'", "playerHadCats"},
        {"no cat in use",
         R"(UPDATE kv SET value='[[1,{"isBuy":true,"isUse":false}],[2,{"isBuy":true,"isUse":false}]]' WHERE key='playerHadCats')",
         "playerHadCats"},
        {"a cat in use the shop does not have",
         R"(UPDATE kv SET value='[[999,{"isBuy":true,"isUse":true}]]' WHERE key='playerHadCats')",
         "playerHadCats"},
        {"no toy in use for ball kind 2",
         R"(UPDATE kv SET value='[[1,{"isBuy":true,"isUse":true}],[2,{"isBuy":true,"isUse":false}],[19,{"isBuy":true,"isUse":true}]]' WHERE key='playerHadToys')",
         "playerHadToys"},
        {"a toy record not bought",
         R"(UPDATE kv SET value='[[1,{"isBuy":true,"isUse":true}],[10,{"isBuy":true,"isUse":true}],[19,{"isBuy":true,"isUse":true}],[2,{"isBuy":false,"isUse":false}]]' WHERE key='playerHadToys')",
         "playerHadToys", 7, 345, false},
        {"more cats than any shop holds",
         R"(UPDATE kv SET value=(WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
            SELECT '[[1,{"isBuy":true,"isUse":true}],' || group_concat('[' || i || ',{"isBuy":true,"isUse":false}]', ',') || ']' FROM n)
            WHERE key='playerHadCats')",
         "playerHadCats", 7, 345, true, false},
        {"two backgrounds in use",
         R"(UPDATE kv SET value='[[1,{"isBuy":true,"isUse":true}],[2,{"isBuy":true,"isUse":true}]]' WHERE key='playerHadBg')",
         "playerHadBg"},
    };
    for (const KeyDamage& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        WriteBytes(StoreFile(), m_saved);
        Sql(StoreFile(), c.sql);
        // Taken after the SQL and before Boot, so it is the state the kept copy has to match byte
        // for byte.
        const std::string damaged = ReadBytes(StoreFile());
        std::optional<PlayerItems> storedCats, storedBackgrounds;
        // The stored cats are noted for the cases where the list can be read and must survive
        // whole. They are read before Boot, which may rewrite them.
        if (std::string(c.key) == "playerHadCats" && std::string(c.name).find("shape") == std::string::npos &&
            c.everyCatKept)
            storedCats = engine::SaveCodec<PlayerItems>::Decode(
                nlohmann::json::parse(StoredText(StoreFile(), "playerHadCats")));

        engine::LogCapture log;
        Boot();
        const auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), damaged) << "kept before anything is repaired";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + kept[0].string()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("progress key \"") + c.key + "\""));
        EXPECT_EQ(Toasts(), std::vector<std::string>{kRepairedTip});
        Main().CreateLevel(Main().LevelId);

        EXPECT_EQ(Main().LevelId, c.level);
        EXPECT_EQ(Main().playerGold, c.gold);
        EXPECT_EQ(Main().playerHadToys.contains(2), c.toyKept) << "the bought toy";
        // Holds in each case: where the stored list has no usable cat in use, cat 1 is put in use,
        // and added first if it is not owned.
        EXPECT_TRUE(Main().playerHadCats.contains(1) && Main().playerHadCats.at(1).isUse);
        // The case stores cat 1 and the ids 1000 to 3000, 2002 records in all, far more than may
        // be left.
        if (!c.everyCatKept) {
            EXPECT_LT(Main().playerHadCats.size(), 1000u) << "only the shop's cats are kept";
        }
        if (storedCats) {
            // Keeping records goes as far as cat 999, which the shop does not have: it stays
            // owned, though it cannot be the cat in use.
            for (auto& [sid, item] : *storedCats) EXPECT_TRUE(Main().playerHadCats.contains(sid)) << sid;
        }
        int backgroundsInUse = 0;
        // isUse adds 1 when true, so the sum counts the backgrounds in use, and there must be
        // exactly one.
        for (auto& [sid, item] : Main().playerHadBg) backgroundsInUse += item.isUse;
        EXPECT_EQ(backgroundsInUse, 1);
        if (std::string(c.key) == "playerHadBg") {
            EXPECT_TRUE(Main().playerHadBg.contains(1)) << "kept, though no longer in use";
            EXPECT_TRUE(Main().playerHadBg.at(2).isUse) << "the one shown stays in use";
        }
        EXPECT_EQ(Store().Load<int>(kSettingKey), 0) << "a key outside the progress survives";

        Boot();
        EXPECT_TRUE(Toasts().empty()) << "told once: the repair is stored";
        EXPECT_EQ(KeptCopies().size(), 1u);
        Shutdown();
    }
}

// Values the game plays with as they are: nothing is kept aside, repaired or told.
TEST_F(DamagedStoreTest, NegativeCoinsAndNoBackgroundArePlayedAsTheyAre) {
    // Coins below zero are no fault here: the upper bound is enforced, zero is not a lower one. An
    // empty list of backgrounds is accepted too, unlike one of cats.
    WriteBytes(StoreFile(), m_saved);
    Sql(StoreFile(),
        "UPDATE kv SET value='-5' WHERE key='playerGold'; UPDATE kv SET value='[]' WHERE key='playerHadBg'");
    Boot();
    EXPECT_TRUE(KeptCopies().empty());
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Main().playerGold, -5);
    EXPECT_EQ(Main().text_goldnum->text, "-5");
    EXPECT_TRUE(Main().playerHadBg.empty());
    // Drawing a level and opening the shop have to work with no background owned, since no repair
    // supplies one.
    Main().CreateLevel(Main().LevelId);
    Main().open_Shop(3);
    Main().UI_shop->SetActive(false);
    Boot();
    EXPECT_EQ(Main().playerGold, -5);
}

TEST_F(DamagedStoreTest, TheCopyKeepsSavesStillInTheJournal) {
    WriteBytes(StoreFile(), m_saved);
    // Both changes stay in the journal. A copy of the main file alone would still show level 7 and
    // 345 coins.
    Sql(StoreFile(), R"(UPDATE kv SET value='"nine"' WHERE key='LevelId')", true);
    Sql(StoreFile(), "UPDATE kv SET value='512' WHERE key='playerGold'", true);
    ASSERT_GT(std::filesystem::file_size(StoreFile().string() + "-wal"), 0u);
    Boot();
    // The coins were readable, so the journal's value is played. The copy holds it too, beside the
    // unreadable level.
    EXPECT_EQ(Main().playerGold, 512);
    const auto kept = KeptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(StoredText(kept[0], "LevelId"), "\"nine\"");
    EXPECT_EQ(StoredText(kept[0], "playerGold"), "512");
}

// Another program holding the store's write lock (a maintainer's SQLite tool in a transaction)
// makes a start that must write wait like a save, then play on with the write owed: nothing is
// copied until the repair can be stored, so each fault is kept aside once.
TEST_F(DamagedStoreTest, AStartThatMustWriteWaitsForAStoreAnotherProgramHolds) {
    // The first case owes a repair, and so a copy; the second owes just the marker and must never
    // produce one.
    const std::pair<const char*, const char*> cases[] = {
        {"a value to repair", "UPDATE kv SET value='0' WHERE key='LevelId'"},
        {"no first-start marker", "DELETE FROM kv WHERE key='firstStart'"},
    };
    for (auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        RemoveKeptCopies();
        WriteBytes(StoreFile(), m_saved);
        Sql(StoreFile(), sql);
        const bool repair = std::string(name) == "a value to repair";
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the game's
        // write is held up while the holder has the transaction open.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        ASSERT_NO_THROW(Boot());
        // The repaired level is played from memory although the store still holds 0; in the other
        // case level 7 was never in doubt.
        EXPECT_EQ(Main().LevelId, repair ? 1 : 7) << "played as repaired";
        EXPECT_TRUE(Main().progressOwed());
        EXPECT_TRUE(KeptCopies().empty()) << "nothing copied while the write waits";

        // The rollback gives up the lock and leaves the store's content as it was.
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // The owed write now goes through, and the copy is made along with it: one for the repair,
        // none for the marker.
        EXPECT_TRUE(Main().storeOwed());
        EXPECT_EQ(KeptCopies().size(), repair ? 1u : 0u);
        EXPECT_EQ(Store().Load<int>("firstStart"), 1);
        // A fresh start reads what was stored. Had the repair stayed in memory, it would be found
        // again here, with a second copy and a toast.
        Boot();
        EXPECT_EQ(Main().LevelId, repair ? 1 : 7);
        EXPECT_EQ(KeptCopies().size(), repair ? 1u : 0u) << "one copy for the one fault";
        EXPECT_TRUE(Toasts().empty());
        Shutdown();
    }
}

TEST_F(DamagedStoreTest, OnlyTheProgressKeysDecideAFirstStart) {
    // A store holding only a setting is a first start, and the setting stays.
    std::filesystem::remove(StoreFile());
    {
        // The inner block closes this store before Boot opens the same file.
        engine::SaveStore settings(StoreFile());
        settings.Save(kSettingKey, 1);
    }
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(Main().LevelId, 1);
    EXPECT_EQ(Store().Load<int>("firstStart"), 1);
    EXPECT_EQ(Store().Load<int>(kSettingKey), 1);
    EXPECT_TRUE(KeptCopies().empty());
    // A store with no progress in it is not a damaged one, so there is no error, no copy and no
    // toast.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "progress store"));
    EXPECT_TRUE(Toasts().empty());

    // A store with the progress but no marker is no first start: nothing is overwritten.
    Shutdown();
    WriteBytes(StoreFile(), m_saved);
    Sql(StoreFile(), "DELETE FROM kv WHERE key='firstStart'");
    Boot();
    EXPECT_EQ(Main().LevelId, 7);
    EXPECT_EQ(Main().playerGold, 345);
    // The marker alone is put back. Taking this store for a first start would have replaced level
    // 7 and 345 coins with 1 and 100.
    EXPECT_EQ(Store().Load<int>("firstStart"), 1);
    EXPECT_TRUE(KeptCopies().empty());
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
