/*
 * Drives the key/value store over real SQLite files in temporary folders: typed and raw values,
 * nested batches, unreadable files and a disk that runs out of room. Values are written through
 * one SaveStore and, where it matters that they reached the file, read back through another opened
 * on the same path. The PlayerStore tests reach the store as a shared service instead, so they set
 * the persistent path and reset the services before the first call, and reset them again at the
 * end so that no store outlives its folder.
 */
#include "engine/io/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "small_disk.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

struct Item {
    bool isBuy = false, isUse = false;
};
// The generated from_json reads both members with at(), so a record lacking one throws instead of
// keeping the default. The "broken" case below rests on that. The macro has to stand in Item's own
// namespace for the json library to find the functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, isBuy, isUse)
using Items = tsl::ordered_map<int, Item>;

// The keys go in as 19, 1, 10, an order neither sorted nor reversed, so a map that sorts on the
// way out or back would be caught.
TEST(SaveStoreTest, ValuesRoundTripAcrossReopenInInsertionOrder) {
    testing_support::TempDir dir;
    // Nothing here creates "sub", so opening the store has to make the folder.
    const auto file = dir.Path() / "sub" / "progress.db";
    {
        SaveStore store(file);
        EXPECT_FALSE(store.KeyExists("LevelId"));
        store.Save("LevelId", -3);
        Items items;
        items[19] = {true, true};
        items[1] = {true, false};
        items[10] = {false, true};
        store.Save("items", items);
    }
    // The first store was closed with its scope, so these values can come from the file alone.
    SaveStore store(file);
    EXPECT_TRUE(store.KeyExists("LevelId"));
    EXPECT_EQ(store.Load<int>("LevelId"), -3);
    Items items = store.Load<Items>("items");
    std::vector<int> keys;
    for (auto& [k, v] : items) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{19, 1, 10}));
    EXPECT_TRUE(items[1].isBuy);
    EXPECT_FALSE(items[1].isUse);
}

// Each text is valid JSON that does not fit the type asked for. The error must name the key, since
// the caller has no other way to tell which value was bad.
TEST(SaveStoreTest, MissingAndUnreadableKeysThrowNamingTheKey) {
    testing_support::TempDir dir;
    SaveStore store(dir.Path() / "p.db");
    store.SaveText("text", "\"seven\"");
    store.SaveText("broken", "[[1, {\"isBuy\": true}]]");
    // The json library by itself converts 1.5 to the int 1 without complaint, so the store has to
    // refuse the fraction explicitly.
    store.SaveText("float", "1.5");
    // Both entries for key 1 are equal, and a plain insert into the map would silently drop the
    // second. The load must report the repeat even though no data differs.
    store.SaveText("dup",
                   "[[1, {\"isBuy\": true, \"isUse\": true}], [1, {\"isBuy\": true, \"isUse\": true}]]");
    // The loads are held as closures so that each one throws inside the try below, not while the
    // table is being built.
    struct Case {
        std::function<void()> load;
        const char* message;
    } cases[] = {
        {[&] { store.Load<int>("absent"); }, "key \"absent\" is missing"},
        {[&] { store.Load<int>("text"); }, "key \"text\" is unreadable"},
        {[&] { store.Load<int>("float"); }, "key \"float\" is unreadable"},
        {[&] { store.Load<Items>("broken"); }, "key \"broken\" is unreadable"},
        {[&] { store.Load<Items>("dup"); }, "appears twice"},
    };
    for (auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const SaveStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SaveStoreTest, ABatchCommitsTogetherOrNotAtAll) {
    testing_support::TempDir dir;
    SaveStore store(dir.Path() / "p.db");
    store.Save("gold", 100);
    {
        SaveStore::Batch batch(store);
        store.Save("gold", 50);
        store.Save("level", 2);
        // no Commit: an error on the way rolls everything back
    }
    // The batch ended with its scope, so this same connection must already see the old value
    // again.
    EXPECT_EQ(store.Load<int>("gold"), 100);
    EXPECT_FALSE(store.KeyExists("level"));
    {
        SaveStore::Batch batch(store);
        store.Save("gold", 50);
        {
            // SQLite refuses a BEGIN inside an open transaction, so a nested batch has to join the
            // outer one in some other way. Code that batches its own saves can then be called from
            // within a larger batch.
            SaveStore::Batch inner(store);
            store.Save("level", 2);
            inner.Commit();
        }
        batch.Commit();
    }
    // The first store is still open here. A second connection sees only what was committed, so if
    // the outer Commit had left the transaction open, gold would still read 100 and level would be
    // missing.
    SaveStore reopened(dir.Path() / "p.db");
    EXPECT_EQ(reopened.Load<int>("gold"), 50);
    EXPECT_EQ(reopened.Load<int>("level"), 2);
}

TEST(SaveStoreTest, AnErasedKeyIsGoneAndAnEraseInABatchGoesWithItsBatch) {
    testing_support::TempDir dir;
    SaveStore store(dir.Path() / "p.db");
    EXPECT_NO_THROW(store.Erase("language"));  // never there
    store.SaveText("language", "en");
    store.Save("gold", 100);
    {
        SaveStore::Batch batch(store);
        store.Erase("language");
        store.Save("gold", 50);
    }
    // The batch was dropped without a Commit, so the erased key must be back along with the old
    // gold.
    EXPECT_EQ(store.LoadText("language"), "en");
    EXPECT_EQ(store.Load<int>("gold"), 100);
    {
        SaveStore::Batch batch(store);
        store.Erase("language");
        store.Save("gold", 50);
        batch.Commit();
    }
    // Outside a batch an erase has to commit by itself, which the reopened store checks below.
    store.SaveText("other", "x");
    store.Erase("other");
    SaveStore reopened(dir.Path() / "p.db");
    EXPECT_FALSE(reopened.KeyExists("language"));
    EXPECT_FALSE(reopened.KeyExists("other"));
    EXPECT_EQ(reopened.Load<int>("gold"), 50);
}

TEST(SaveStoreTest, AFileThatIsNotAStoreIsAClearError) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "p.db";
    { std::ofstream(file) << "this is not a database, just text that is long enough to look like a header"; }
    // SQLite does not read the file when it is opened, only at the first statement that needs it.
    // The constructor must therefore touch the content for the error to come out here and not at
    // some later save.
    EXPECT_THROW({ SaveStore store(file); }, SaveStoreError);
}

}  // namespace

namespace {
// Damage must not stop the player from saving: the first use moves the bad file aside, logs it and
// carries on with an empty store.
TEST(PlayerStoreTest, ADamagedStoreIsKeptAsideAndANewOneStarted) {
    testing_support::TempDir dir;
    engine::Paths::SetPersistentPath(dir.Path());
    // Drops any store an earlier test left behind, so the next PlayerStore call opens one under
    // the path just set.
    engine::Services::ResetAll();
    const std::string garbage(4096, 'x');
    { std::ofstream(dir.Path() / "progress.db", std::ios::binary) << garbage; }
    // The capture has to exist before the first PlayerStore call, because that call is the one
    // that logs the damage.
    engine::LogCapture log;
    engine::PlayerStore().Save("LevelId", 3);
    EXPECT_EQ(engine::PlayerStore().Load<int>("LevelId"), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the progress store is damaged"));
    int kept = 0;
    // Only the start of the kept file's name is fixed, so the folder is searched. Its bytes must
    // equal the garbage exactly: the file is moved, not repaired or cut.
    for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("progress.db.damaged-")) {
            ++kept;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
        }
    EXPECT_EQ(kept, 1);
    engine::Services::ResetAll();
}

// "file" is a regular file, so no folder can be made beneath it. There is nothing to keep aside in
// this case, and the error has to reach the caller.
TEST(PlayerStoreTest, AFolderThatCannotHoldTheStoreIsAClearError) {
    testing_support::TempDir dir;
    { std::ofstream(dir.Path() / "file") << "x"; }
    engine::Paths::SetPersistentPath(dir.Path() / "file" / "save");
    engine::Services::ResetAll();
    EXPECT_THROW(engine::PlayerStore(), SaveStoreError);
    engine::Services::ResetAll();
}
}  // namespace

namespace {
// A file size limit stands in for a nearly full disk: no file of the store may pass 300 KB.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, as it would on a full disk. Only the soft
    // limit is lowered, so it can be raised again without privileges. Both settings hold for the
    // whole process, so the object should live no longer than the saves it covers.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first: were the handler restored earlier, a write in between could
        // still end the process.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

// Each commit logs a fresh text of over 600 bytes, so a log that only grew would pass 600,000
// bytes in 1000 saves, about twice the 307,200 allowed. The saves can succeed only if the log is
// folded back into the store and reused along the way.
TEST(SaveStoreTest, AThousandSavesFitIn300KilobytesAndTheLogStaysSmall) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "progress.db";
    SaveStore store(file);
    const std::string items(600, 'i');  // a progress record's size
    {
        FileSizeLimit limit(300 * 1024);
        for (int i = 0; i < 1000; ++i) {
            SaveStore::Batch batch(store);
            store.Save("LevelId", i);
            store.SaveText("playerHadCats", items + std::to_string(i));
            ASSERT_NO_THROW(batch.Commit()) << "save " << i;
        }
    }
    EXPECT_EQ(store.Load<int>("LevelId"), 999);
    std::error_code ec;
    // Checked while the store is open, since SQLite removes the log when the last connection
    // closes. If the file were missing, file_size would return the largest value and the check
    // would fail, not pass unnoticed.
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal", ec), 128u * 1024);
}
}  // namespace

namespace {
// The page size a store file's header gives (1 stands for 65536).
int PageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[18] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // The two bytes are big-endian: 0x10 0x00 gives 16 * 256 + 0 = 4096. A size of 65536 does not
    // fit in them, hence the special value 1. An unreadable file leaves the zeros and gives 0.
    const int size = header[16] << 8 | header[17];
    return size == 1 ? 65536 : size;
}

// A new run on a nearly full disk: the log starts from nothing and may never grow to where it is
// folded back, so a refused commit folds it and cuts it to nothing, then tries once more. A
// commit refused even so leaves the store as it was, and saves go on once there is room.
void SaveOnASmallDisk(testing_support::SmallDisk::Refusal refusal) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "progress.db";
    testing_support::SmallDisk disk(refusal);
    const std::string items(600, 'i');  // a progress record's size
    // The text is saved in an inner batch, so a refusal at the outer Commit has to undo the work
    // of both levels.
    auto saveProgress = [&](SaveStore& store, int n) {
        SaveStore::Batch batch(store);
        store.Save("LevelId", n);
        {
            SaveStore::Batch inner(store);
            store.SaveText("playerHadCats", items + std::to_string(n));
            inner.Commit();
        }
        batch.Commit();
    };
    auto expectProgress = [&](SaveStore& store, int n, int gold) {
        EXPECT_EQ(store.Load<int>("LevelId"), n);
        EXPECT_EQ(store.LoadText("playerHadCats"), items + std::to_string(n));
        EXPECT_EQ(store.Load<int>("playerGold"), gold);
    };
    {
        // Writes all three keys while there is no limit, then closes, so the runs below start from
        // a complete store.
        SaveStore store(file);
        saveProgress(store, 0);
        store.Save("playerGold", 0);
    }
    {
        SaveStore store(file);
        disk.LeaveRoom(3 * PageSize(file));
        for (int n = 1; n <= 100; ++n) {
            ASSERT_NO_THROW(saveProgress(store, n)) << "batch " << n;
            ASSERT_NO_THROW(store.Save("playerGold", n)) << "save " << n;
        }
        // Guards against an empty pass: without a single refusal, the hundred rounds would prove
        // nothing about folding the log and trying again.
        EXPECT_GT(disk.Refused(), 0) << "the disk was not short of room";
        expectProgress(store, 100, 100);
    }
    // With 4096-byte pages the second room is 6144 bytes. A log entry is a page plus a 24-byte
    // header, so one fits after the log's own 32 bytes (4152) and two do not (8272).
    for (int room : {0, PageSize(file) + PageSize(file) / 2}) {  // no page of the log, or one but not two
        SCOPED_TRACE(room);
        SaveStore store(file);
        disk.LeaveRoom(room);
        EXPECT_THROW(saveProgress(store, 101), SaveStoreError);
        EXPECT_THROW(store.Save("playerGold", 101), SaveStoreError);
        // Read through the store that was just refused, while the disk is still short: neither its
        // connection nor the file may show any of 101.
        expectProgress(store, 100, 100);
        disk.Unlimited();
    }
    {
        SaveStore store(file);
        expectProgress(store, 100, 100);
        // Gold is not saved again, so the store ends with 102 for the progress and 100 for the
        // gold.
        saveProgress(store, 102);
    }
    SaveStore reopened(file);
    expectProgress(reopened, 102, 100);
}

TEST(SaveStoreTest, SavesGoOnWithThreePagesOfRoomAndARefusedOneLeavesTheStoreWhole) {
    for (auto refusal :
         {testing_support::SmallDisk::Refusal::Full, testing_support::SmallDisk::Refusal::NoSpaceError}) {
        SCOPED_TRACE(refusal == testing_support::SmallDisk::Refusal::Full ? "full" : "no space error");
        SaveOnASmallDisk(refusal);
    }
}
}  // namespace

namespace {
// A store of another shape is kept aside like a damaged one; the new store keeps one row a key.
TEST(PlayerStoreTest, AStoreOfAnotherShapeIsKeptAsideAndANewOneStarted) {
    // All four are sound SQLite files, so opening them succeeds and only a look at the schema can
    // tell them apart. In turn: no unique key, a required extra column that would fail inserts, no
    // kv table at all, and a kv that is a view and cannot be written.
    const char* shapes[] = {
        "CREATE TABLE kv (key TEXT NOT NULL, value TEXT NOT NULL);"
        "INSERT INTO kv VALUES ('LevelId', '3'), ('LevelId', '4')",
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL, owner TEXT NOT NULL)",
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('mine')",
        "CREATE VIEW kv AS SELECT 'LevelId' AS key, '3' AS value",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        testing_support::TempDir dir;
        engine::Paths::SetPersistentPath(dir.Path());
        engine::Services::ResetAll();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.Path() / "progress.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        engine::LogCapture log;
        ASSERT_NO_THROW(engine::PlayerStore().Save("LevelId", 5));
        // The second save of the same key must replace the first. In a table without a unique key
        // it could add a row, which the count below would show as 2.
        engine::PlayerStore().Save("LevelId", 6);
        EXPECT_TRUE(engine::PlayerStoreKeptAside().has_value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not of this program's shape"));
        engine::Services::ResetAll();
        ASSERT_EQ(sqlite3_open((dir.Path() / "progress.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM kv WHERE key = 'LevelId'", -1, &count, nullptr);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count, 0), 1);
        sqlite3_finalize(count);
        sqlite3_close(db);
        // The services were reset, so this opens the file anew: the replacement store must pass
        // the shape check itself.
        EXPECT_EQ(engine::PlayerStore().Load<int>("LevelId"), 6);
        engine::Services::ResetAll();
    }
}
}  // namespace
