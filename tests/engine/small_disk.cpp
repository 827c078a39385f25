/*
 * A SQLite VFS that forwards file calls to the previous default one and refuses writes that would
 * take its open files past a byte limit. Each handle is a File with the real handle behind it:
 * Open sets up both, and kMethods then routes SQLite's calls through here. The sizes of the files
 * in m_files are the shared account: Open, Write, Truncate and Close keep it current, and Write
 * checks it against m_limit. Open files point back at their SmallDisk, so databases must be closed
 * before it is destroyed.
 */
#include "small_disk.h"

#include <algorithm>
#include <cerrno>

namespace testing_support {

// One open file: ours in front, the real one's state right behind it.
struct SmallDisk::File {
    // Must stay the first member: SQLite holds a sqlite3_file*, and Of casts that same address
    // back to File.
    sqlite3_file base;
    SmallDisk* disk;
    sqlite3_int64 size;
    int lastErrno;  // of its last refused write, kept as the real one keeps its own

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(Of(f) + 1); }

    static int Close(sqlite3_file* f) {
        // The limit is a fixed total, so erasing a closed file hands its bytes back to the files
        // still open.
        Of(f)->disk->m_files.erase(Of(f));
        return Real(f)->pMethods->xClose(Real(f));
    }
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
        File& self = *Of(f);
        // Only a write past the end grows the file: with size 4096, 1024 bytes at offset 0 leave
        // it 4096, and at offset 4096 make it 5120.
        const sqlite3_int64 grown = std::max(self.size, offset + n);
        // Swaps this file's old size for its new one in the total. With 9000 used and a limit of
        // 10000, growing from 4096 to 5120 gives 10024 and is refused before the real file is
        // touched.
        if (self.disk->m_limit && self.disk->Used() - self.size + grown > *self.disk->m_limit) {
            ++self.disk->m_refused;
            if (self.disk->m_refusal == Refusal::Full) return SQLITE_FULL;
            self.lastErrno = ENOSPC;
            return SQLITE_IOERR_WRITE;
        }
        const int rc = Real(f)->pMethods->xWrite(Real(f), data, n, offset);
        // Counted only once the real write succeeds, so a failed one does not use up room.
        if (rc == SQLITE_OK) self.size = grown;
        return rc;
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
        if (rc == SQLITE_OK) Of(f)->size = size;
        return rc;
    }

    static const sqlite3_io_methods kMethods;
};

// Entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
// promises the shared-memory and fetch calls, which the real file's table must therefore have too.
const sqlite3_io_methods SmallDisk::File::kMethods = {
    3,
    Close,
    [](sqlite3_file* f, void* data, int n, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, n, offset);
    },
    Write,
    Truncate,
    [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        // A refused write did not reach the real file, which knows no error number for it, so
        // ENOSPC has to be answered from here.
        if (op != SQLITE_FCNTL_LAST_ERRNO || !Of(f)->lastErrno)
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        *static_cast<int*>(arg) = Of(f)->lastErrno;
        return SQLITE_OK;
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
    },
};

sqlite3_vfs* SmallDisk::RealOf(sqlite3_vfs* vfs) {
    return static_cast<SmallDisk*>(vfs->pAppData)->m_real;
}

int SmallDisk::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<SmallDisk*>(vfs->pAppData);
    File* self = File::Of(file);
    self->disk = disk;
    self->size = 0;
    self->lastErrno = 0;
    const int rc = disk->m_real->xOpen(disk->m_real, name, File::Real(file), flags, outFlags);
    if (rc != SQLITE_OK) {
        // A null method table tells SQLite that there is nothing to close after a failed open.
        self->base.pMethods = nullptr;
        return rc;
    }
    self->base.pMethods = &File::kMethods;
    // An existing file brings its present size into the account.
    File::Real(file)->pMethods->xFileSize(File::Real(file), &self->size);
    disk->m_files.insert(self);
    return SQLITE_OK;
}

SmallDisk::SmallDisk(Refusal refusal)
    : m_refusal(refusal), m_real(sqlite3_vfs_find(nullptr)), m_vfs(*m_real) {
    m_vfs.iVersion = 2;
    // SQLite allocates this many bytes per handle: room for File and, right behind it, the real
    // handle that Real points to.
    m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
    m_vfs.zName = "small-disk";
    m_vfs.pAppData = this;
    m_vfs.xOpen = Open;
    // The real one's own calls get the real one: it keeps its state in its own struct.
    m_vfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) {
        return RealOf(v)->xDelete(RealOf(v), name, sync);
    };
    m_vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return RealOf(v)->xAccess(RealOf(v), name, flags, out);
    };
    m_vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
        return RealOf(v)->xFullPathname(RealOf(v), name, n, out);
    };
    m_vfs.xDlOpen = nullptr;
    m_vfs.xDlError = nullptr;
    m_vfs.xDlSym = nullptr;
    m_vfs.xDlClose = nullptr;
    m_vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
        return RealOf(v)->xRandomness(RealOf(v), n, out);
    };
    m_vfs.xSleep = [](sqlite3_vfs* v, int micros) { return RealOf(v)->xSleep(RealOf(v), micros); };
    m_vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return RealOf(v)->xCurrentTime(RealOf(v), out); };
    m_vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
        return RealOf(v)->xGetLastError(RealOf(v), n, out);
    };
    m_vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
        return RealOf(v)->xCurrentTimeInt64(RealOf(v), out);
    };
    // The 1 makes this the default, so databases opened without naming a VFS come through here.
    sqlite3_vfs_register(&m_vfs, 1);
}

SmallDisk::~SmallDisk() {
    sqlite3_vfs_unregister(&m_vfs);
    // Registering the real one again only makes it the default once more.
    sqlite3_vfs_register(m_real, 1);
}

void SmallDisk::LeaveRoom(sqlite3_int64 bytes) {
    // Stored as an absolute total: 8192 bytes in use plus 4096 gives 12288. Zero still allows
    // overwriting in place but no growth.
    m_limit = Used() + bytes;
}

sqlite3_int64 SmallDisk::Used() const {
    sqlite3_int64 used = 0;
    for (const File* f : m_files) used += f->size;
    return used;
}

}  // namespace testing_support
