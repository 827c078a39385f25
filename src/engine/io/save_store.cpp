#include "engine/io/save_store.h"

#include <sqlite3.h>

#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/persistent_folder.h"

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
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SaveStoreError(m_file.string() + ": cannot open the save store: " + msg);
    }
    try {
        sqlite3_busy_timeout(m_db, 2000);
        Exec((std::string("PRAGMA journal_mode=") + PersistentFolder::JournalMode()).c_str());
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &m_put, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(m_db, "SELECT value FROM kv WHERE key = ?1", -1, &m_get, nullptr) != SQLITE_OK)
            Fail("cannot prepare statements");
        PersistentFolder::Changed();
    } catch (...) {
        sqlite3_finalize(m_put);
        sqlite3_finalize(m_get);
        sqlite3_close(m_db);
        throw;
    }
}

SaveStore::~SaveStore() {
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_get);
    sqlite3_close(m_db);
}

namespace {
bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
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

bool SaveStore::KeyExists(std::string_view key) {
    sqlite3_reset(m_get);
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_get);
    sqlite3_reset(m_get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read key \"" + std::string(key) + "\"");
    return rc == SQLITE_ROW;
}

void SaveStore::SaveText(std::string_view key, std::string_view text) {
    sqlite3_reset(m_put);
    sqlite3_bind_text(m_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_put, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_put);
    sqlite3_reset(m_put);
    if (rc != SQLITE_DONE) Fail("cannot save key \"" + std::string(key) + "\"");
    if (m_batchDepth == 0) PersistentFolder::Changed();  // committed on its own
}

std::string SaveStore::LoadText(std::string_view key) {
    sqlite3_reset(m_get);
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
        std::string out = p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_get, 0))) : std::string();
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
        char* error = nullptr;
        sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, &error);
        sqlite3_free(error);
    }
}

void SaveStore::Batch::Commit() {
    if (m_done) return;
    m_done = true;
    if (!m_outer) return;
    m_store.Exec("COMMIT");
    PersistentFolder::Changed();
}

namespace {
std::unique_ptr<SaveStore>& PlayerStoreSlot() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves a damaged store and its journal files aside, so nothing of it is lost or overwritten.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + Timestamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".damaged-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path journal = file;
        journal += suffix;
        std::error_code ec;
        if (std::filesystem::exists(journal, ec)) {
            std::filesystem::path journalAside = aside;
            journalAside += suffix;
            std::filesystem::rename(journal, journalAside, ec);
        }
    }
    return aside;
}
}  // namespace

SaveStore& PlayerStore() {
    auto& slot = PlayerStoreSlot();
    if (slot) return *slot;
    const std::filesystem::path file = Paths::PersistentPath() / "progress.db";
    try {
        slot = std::make_unique<SaveStore>(file);
    } catch (const SaveStoreDamaged& e) {
        const std::filesystem::path aside = KeepAside(file);
        Log::Error(std::string("the progress store is damaged (") + e.what() + "); it is kept as " + aside.string() +
                   " and a new one is started");
        slot = std::make_unique<SaveStore>(file);
    }
    return *slot;
}

void ResetPlayerStore() { PlayerStoreSlot().reset(); }

}  // namespace engine
