#include "engine/io/save_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/io/folder_lock.h"
#include "engine/io/persistent_folder.h"
#include "engine/io/unique_fd.h"

namespace engine {

int SaveCodec<int>::Decode(const nlohmann::json& j) {
    if (!j.is_number_integer()) throw std::invalid_argument("expected an integer");
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("integer out of range");
    return static_cast<int>(v);
}

SaveStore::SaveStore(std::filesystem::path file) : m_file(std::move(file)) {
    std::error_code ec;
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
    if (ec) throw SaveStoreError(m_file.string() + ": cannot create the folder: " + ec.message());
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SaveStoreError(m_file.string() + ": cannot open the save store: " + msg);
    }
    try {
        sqlite3_busy_timeout(m_db, 2000);
        CheckIntegrity();
        Exec((std::string("PRAGMA journal_mode=") + PersistentFolder::JournalMode()).c_str());
        Exec("PRAGMA synchronous=FULL");
        // The store is a few pages: its write-ahead log is folded back into the file once it holds
        // 16 pages (a handful of saves), and cut back to its cap when it starts over, so a nearly
        // full disk still takes every save. In a journal of another mode both change nothing.
        Exec("PRAGMA wal_autocheckpoint=16");
        Exec("PRAGMA journal_size_limit=131072");
        CheckShape();
        Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &m_put,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(m_db, "SELECT value FROM kv WHERE key = ?1", -1, &m_get, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?1", -1, &m_erase, nullptr) != SQLITE_OK)
            Fail("cannot prepare statements");
        PersistentFolder::Changed();
    } catch (...) {
        sqlite3_finalize(m_put);
        sqlite3_finalize(m_get);
        sqlite3_finalize(m_erase);
        // A store refused here is kept as found: closing must not fold its journal into it.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(m_db);
        throw;
    }
}

SaveStore::~SaveStore() {
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_erase);
    sqlite3_close(m_db);
}

namespace {
bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}
}  // namespace

void SaveStore::Fail(const std::string& what) {
    const std::string message = m_file.string() + ": " + what + ": " + sqlite3_errmsg(m_db);
    if (IsDamage(sqlite3_errcode(m_db))) throw SaveStoreDamaged(message);
    throw SaveStoreError(message);
}

std::string SaveStore::Where(std::string_view key) const {
    return m_file.string() + ": key \"" + std::string(key) + "\"";
}

void SaveStore::Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string msg = m_file.string() + ": " + sql + ": " + (error ? error : "unknown error");
        sqlite3_free(error);
        if (IsDamage(rc)) throw SaveStoreDamaged(msg);
        throw SaveStoreError(msg);
    }
}

// The full check, not the quick one: only it compares the key index with the rows, and a store
// cut inside its last page or with a flipped bit in a key fails nothing else. It reads three pages.
void SaveStore::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(1)", -1, &check, nullptr) != SQLITE_OK)
        Fail("cannot check the store");
    const int rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) Fail("cannot check the store");
    if (verdict == "ok") return;
    for (char& c : verdict)
        if (c == '\n') c = ' ';
    throw SaveStoreDamaged(m_file.string() + ": the store fails its integrity check: " + verdict);
}

namespace {
// Each row of a query's first columns, as text joined by spaces.
std::vector<std::string> Rows(sqlite3* db, const char* sql, int columns) {
    sqlite3_stmt* query = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) != SQLITE_OK) return {"<" + std::string(sql) + ">"};
    while (sqlite3_step(query) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, c));
            row += (c ? " " : "") + std::string(text ? text : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(query);
    return rows;
}

// What keeps kv from being the store the game relies on: two NOT NULL text columns keyed by key,
// the key unique, no unique index on anything else (a save would replace another key's row) and
// no trigger (it could refuse or rewrite saves). Empty when kv is sound.
std::vector<std::string> KvFaults(sqlite3* db) {
    std::vector<std::string> faults;
    const std::vector<std::string> expectedColumns = {"key TEXT 1 1 0", "value TEXT 1 0 0"};
    const std::vector<std::string> columns = Rows(
        db, "SELECT name, upper(type), \"notnull\", pk, hidden FROM pragma_table_xinfo('kv') ORDER BY cid",
        5);
    if (columns != expectedColumns)
        for (auto& c : columns) faults.push_back("kv column " + c);
    if (Rows(db, "SELECT count(*) FROM pragma_index_list('kv') WHERE origin = 'pk'", 1) !=
        std::vector<std::string>{"1"})
        faults.push_back("kv's key is not unique");
    const char* otherUnique =
        "SELECT name FROM pragma_index_list('kv') l WHERE \"unique\" AND "
        "(SELECT group_concat(coalesce(x.name, '?'), ',') FROM pragma_index_xinfo(l.name) x WHERE x.key) "
        "IS NOT 'key'";
    for (auto& i : Rows(db, otherUnique, 1)) faults.push_back("unique index " + i + " not on the key alone");
    for (auto& t :
         Rows(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = 'kv'", 1))
        faults.push_back("trigger " + t + " on kv");
    return faults;
}
}  // namespace

// Only kv is asked about: whatever else a maintainer's tool adds beside it (statistics, tables,
// indexes, views) is left alone. A file with objects but no kv is another program's. A store of a
// wrong shape is as good as damaged, and kept aside the same way.
void SaveStore::CheckShape() {
    const std::vector<std::string> kv =
        Rows(m_db, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND lower(name) = 'kv'", 1);
    std::vector<std::string> faults;
    if (kv == std::vector<std::string>{"table"}) {
        faults = KvFaults(m_db);
    } else if (!kv.empty()) {
        faults.push_back("kv is a " + kv.front());
    } else {
        faults = Rows(m_db, "SELECT type || ':' || name FROM sqlite_master ORDER BY name", 1);
        if (faults.empty()) return;  // a new store
        faults.insert(faults.begin(), "no kv");
    }
    if (faults.empty()) return;
    std::string found;
    for (auto& f : faults) found += (found.empty() ? "" : "; ") + f;
    throw SaveStoreDamaged(m_file.string() + ": the store is not of this program's shape (" + found + ")");
}

bool SaveStore::KeyExists(std::string_view key) {
    sqlite3_reset(m_get);
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_get);
    sqlite3_reset(m_get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read key \"" + std::string(key) + "\"");
    return rc == SQLITE_ROW;
}

namespace {
// Whether the last failed system call on the store or its log found no space left. SQLite keeps
// each file's own error number; the connection's is taken only where the error was recorded.
bool NoSpaceLeft(sqlite3* db) {
    if (sqlite3_system_errno(db) == ENOSPC) return true;
    for (int file : {SQLITE_FCNTL_FILE_POINTER, SQLITE_FCNTL_JOURNAL_POINTER}) {
        sqlite3_file* f = nullptr;
        int error = 0;
        if (sqlite3_file_control(db, "main", file, &f) == SQLITE_OK && f && f->pMethods &&
            f->pMethods->xFileControl(f, SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error == ENOSPC)
            return true;
    }
    return false;
}

// A write the disk had no room for.
bool OutOfRoom(sqlite3* db, int rc) {
    return (rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && NoSpaceLeft(db));
}
}  // namespace

int SaveStore::Put(std::string_view key, std::optional<std::string_view> text) {
    sqlite3_stmt* statement = text ? m_put : m_erase;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (text) sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Each commit adds its pages to the write-ahead log, which is folded back only once it holds 16:
// on a disk with less room than that a run's log never gets there. Folding it now and cutting it
// to nothing gives its room back, so a store of a few pages goes on saving with a few pages free.
bool SaveStore::FoldLog() {
    return sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
           SQLITE_OK;
}

void SaveStore::SaveText(std::string_view key, std::string_view text) {
    Write(key, text);
}

void SaveStore::Erase(std::string_view key) {
    Write(key, std::nullopt);
}

void SaveStore::Write(std::string_view key, std::optional<std::string_view> text) {
    int rc = Put(key, text);
    if (m_batchDepth == 0 && OutOfRoom(m_db, rc) && FoldLog()) rc = Put(key, text);
    if (rc != SQLITE_OK)
        Fail(std::string(text ? "cannot save" : "cannot erase") + " key \"" + std::string(key) + "\"");
    if (m_batchDepth > 0)
        m_batchSaves.emplace_back(key, text ? std::optional<std::string>(*text) : std::nullopt);
    else
        PersistentFolder::Changed();  // committed on its own
}

// A commit the disk has no room for is rolled back whole, and its batch's saves are made again
// as one new transaction once the log has given its room back. A batch is never kept in part.
void SaveStore::CommitBatch() {
    const Saves saves = std::move(m_batchSaves);
    m_batchSaves.clear();
    int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (OutOfRoom(m_db, rc)) {
        RollBack();
        if (FoldLog()) rc = Replay(saves);
    }
    if (rc == SQLITE_OK) return;
    const std::string message = m_file.string() + ": cannot commit the saves: " + sqlite3_errmsg(m_db);
    RollBack();
    if (IsDamage(rc)) throw SaveStoreDamaged(message);
    throw SaveStoreError(message);
}

int SaveStore::Replay(const Saves& saves) {
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = saves.begin(); rc == SQLITE_OK && it != saves.end(); ++it)
        rc = Put(it->first, it->second ? std::optional<std::string_view>(*it->second) : std::nullopt);
    return rc == SQLITE_OK ? sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) : rc;
}

// Ends the open transaction, if a failed commit left one, keeping nothing of it.
void SaveStore::RollBack() {
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string SaveStore::LoadText(std::string_view key) {
    sqlite3_reset(m_get);
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
        std::string out =
            p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_get, 0))) : std::string();
        sqlite3_reset(m_get);
        return out;
    }
    sqlite3_reset(m_get);
    if (rc == SQLITE_DONE) throw SaveStoreError(Where(key) + " is missing");
    Fail("cannot read key \"" + std::string(key) + "\"");
}

SaveStore::Batch::Batch(SaveStore& store) : m_store(store), m_outer(store.m_batchDepth == 0) {
    if (m_outer) m_store.Exec("BEGIN IMMEDIATE");
    ++m_store.m_batchDepth;
}

SaveStore::Batch::~Batch() {
    --m_store.m_batchDepth;
    if (m_outer && !m_done) {
        m_store.m_batchSaves.clear();
        m_store.RollBack();
    }
}

void SaveStore::Batch::Commit() {
    if (m_done) return;
    m_done = true;
    if (!m_outer) return;
    m_store.CommitBatch();
    PersistentFolder::Changed();
}

namespace {
struct PlayerStoreState {
    // First, so it goes last: closing its descriptor of the file before SQLite has closed its own
    // would drop SQLite's locks on the store.
    std::unique_ptr<FolderLock> fileLock;
    std::unique_ptr<SaveStore> store;
    std::optional<std::filesystem::path> keptAside;
};
PlayerStoreState& ThePlayerStore() {
    static PlayerStoreState state;
    return state;
}

const Services::Registration s_reset(ResetPlayerStore);

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

bool Taken(const std::filesystem::path& aside) {
    if (std::filesystem::exists(aside)) return true;
    for (const char* suffix : kJournalSuffixes)
        if (std::filesystem::exists(WithSuffix(aside, suffix))) return true;
    return false;
}

// progress.db.damaged-<time>, numbered when that name (or its journal's) is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = WithSuffix(file, ".damaged-" + Timestamp());
    for (int n = 2; Taken(aside); ++n)
        aside = WithSuffix(file, ".damaged-" + Timestamp() + "-" + std::to_string(n));
    return aside;
}

void SyncPath(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
        throw SaveStoreError(path.string() + ": cannot sync: " + std::strerror(errno));
}

// Keeps a damaged store and its journal files aside, so nothing of it is lost or overwritten.
// Each is linked under its new name before any old name goes, the journals' names first: a kill
// at any moment leaves the kept copy whole or the store still in place under its own name (to be
// kept aside again at the next start), and never a journal beside a store it does not belong to.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    std::filesystem::path aside = AsideName(file);
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves = {{file, aside}};
    for (const char* suffix : kJournalSuffixes) {
        std::error_code ec;
        if (std::filesystem::exists(WithSuffix(file, suffix), ec))
            moves.emplace_back(WithSuffix(file, suffix), WithSuffix(aside, suffix));
    }
    for (auto& [from, to] : moves) {
        if (::link(from.c_str(), to.c_str()) == 0) continue;
        // A folder without hard links (the browser's) runs nothing beside this, and no kill
        // lands between two steps of it: the names move one by one.
        if (errno != EMLINK)
            throw SaveStoreError(from.string() + ": cannot keep it as " + to.string() + ": " +
                                 std::strerror(errno));
        for (auto it = moves.rbegin(); it != moves.rend(); ++it)
            std::filesystem::rename(it->first, it->second);
        return aside;
    }
    SyncPath(file.parent_path());
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) std::filesystem::remove(it->first);
    SyncPath(file.parent_path());
    return aside;
}

// Puts a kept-aside store back in its place, over a new store that could not be started.
void PutBack(const std::filesystem::path& aside, const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : kJournalSuffixes) std::filesystem::remove(WithSuffix(file, suffix), ec);
    std::filesystem::rename(aside, file, ec);
    for (const char* suffix : kJournalSuffixes)
        if (std::filesystem::exists(WithSuffix(aside, suffix), ec))
            std::filesystem::rename(WithSuffix(aside, suffix), WithSuffix(file, suffix), ec);
}

// A durable byte copy of `from`; never replaces a file.
void CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec);
    if (ec) throw SaveStoreError(from.string() + ": cannot copy it to " + to.string() + ": " + ec.message());
    SyncPath(to);
}
}  // namespace

SaveStore& PlayerStore() {
    PlayerStoreState& state = ThePlayerStore();
    if (state.store) return *state.store;
    const std::filesystem::path file = PlayerStoreFile();
    try {
        state.store = std::make_unique<SaveStore>(file);
    } catch (const SaveStoreDamaged& e) {
        const std::filesystem::path aside = KeepAside(file);
        try {
            state.store = std::make_unique<SaveStore>(file);
        } catch (const SaveStoreError& full) {
            // No room for a new store: the damaged one goes back, so the next start keeps it
            // aside again and tells the player, who would otherwise find a first start.
            PutBack(aside, file);
            throw SaveStoreError(std::string("the progress store is damaged (") + e.what() +
                                 ") and no new one can be started: " + full.what());
        }
        Log::Error(std::string("the progress store is damaged (") + e.what() + "); it is kept as " +
                   aside.string() + " and a new one is started");
        state.keptAside = aside;
    }
    return *state.store;
}

std::filesystem::path PlayerStoreFile() {
    return Paths::PersistentPath() / "progress.db";
}

// The file's own inode is its identity, whichever names lead to it: no lock file to name after it
// and no folder to keep one in, which two folders sharing a store through a hard link lack.
bool LockPlayerStoreFile() {
    PlayerStoreState& state = ThePlayerStore();
    if (state.store) throw std::logic_error("the player store's file is locked before the store is opened");
    std::error_code ec;
    const std::filesystem::path file = PlayerStoreFile();
    if (!std::filesystem::exists(file, ec)) return true;
    state.fileLock = FolderLock::TakeFile(file);
    return state.fileLock != nullptr;
}

const std::optional<std::filesystem::path>& PlayerStoreKeptAside() {
    return ThePlayerStore().keptAside;
}

std::filesystem::path KeepPlayerStoreCopy() {
    const std::filesystem::path file = PlayerStore().File();
    std::filesystem::path aside = AsideName(file);
    CopyDurably(file, aside);
    // Saves not yet folded into the file live in its -wal; the -shm only indexes them.
    const std::filesystem::path wal = WithSuffix(file, "-wal");
    std::error_code ec;
    const std::uintmax_t walBytes = std::filesystem::file_size(wal, ec);
    if (!ec && walBytes > 0) CopyDurably(wal, WithSuffix(aside, "-wal"));
    SyncPath(file.parent_path());
    return aside;
}

void ResetPlayerStore() {
    ThePlayerStore().store.reset();
    ThePlayerStore().keptAside.reset();
    ThePlayerStore().fileLock.reset();
}

}  // namespace engine
