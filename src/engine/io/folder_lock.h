#pragma once
// An exclusive lock on a folder, or on a file by its identity, for as long as it is held: flock on
// a lock file inside the folder, or on the file itself, so two programs never share one save
// folder or one store. The kernel drops the lock when the holder ends, however it ends, so a
// killed program never blocks the next one.

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace engine {

class FolderLockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FolderLock {
    struct Taken {};

public:
    FolderLock(Taken, int lockedFd) : m_fd(lockedFd) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the folder when needed. Absent when another holder has it; throws FolderLockError,
    // naming the folder, when the lock file cannot be opened.
    static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder);
    // The lock on an existing file itself, the same whichever hard or symbolic link leads to it,
    // held on a descriptor of it until the lock goes. Closing any descriptor of a file drops the
    // process's POSIX locks on it, so a file SQLite has open is closed there before this goes.
    // Absent when another holder has it; throws FolderLockError, naming the file, when it cannot
    // be opened.
    static std::unique_ptr<FolderLock> TakeFile(const std::filesystem::path& file);

private:
    int m_fd;
};

}  // namespace engine
