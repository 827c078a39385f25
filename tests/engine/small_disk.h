#pragma once
// A nearly full disk for SQLite: while it lives it is the default way SQLite reaches files (the
// real one underneath), and once told how much room is left, the files opened through it may grow
// together by only that many bytes; a write past it is refused as a full disk refuses it: as full,
// or as a failed write whose error number says there is no space left.

#include <sqlite3.h>

#include <optional>
#include <set>

namespace testing_support {

class SmallDisk {
public:
    enum class Refusal { Full, NoSpaceError };

    explicit SmallDisk(Refusal refusal);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // From now on the open files may take `bytes` more than they hold now, in all.
    void LeaveRoom(sqlite3_int64 bytes);
    // Every write fits again.
    void Unlimited() { m_limit.reset(); }
    int Refused() const { return m_refused; }

    struct File;

private:
    static sqlite3_vfs* RealOf(sqlite3_vfs* vfs);
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    sqlite3_int64 Used() const;

    Refusal m_refusal;
    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs;
    std::set<File*> m_files;
    std::optional<sqlite3_int64> m_limit;
    int m_refused = 0;
};

}  // namespace testing_support
