#pragma once
// Two ways a progress store refuses saves while the object lives: at once (a trigger added by
// another connection aborts each write, as a full disk or a damaged page would), or after the
// wait for a write lock another connection holds.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace testing_support {

class StoreRefusal {
public:
    explicit StoreRefusal(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
        Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ~StoreRefusal() {
        Exec("DROP TRIGGER refuse");
        sqlite3_close(m_db);
    }
    StoreRefusal(const StoreRefusal&) = delete;
    StoreRefusal& operator=(const StoreRefusal&) = delete;

private:
    void Exec(const char* sql) {
        EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* m_db = nullptr;
};

// Another connection holding the store's write lock (another program in a transaction): a save
// fails once its wait for the lock runs out.
class StoreWriteLock {
public:
    explicit StoreWriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~StoreWriteLock() {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

private:
    sqlite3* m_db = nullptr;
};

}  // namespace testing_support
