#pragma once
// An exclusive lock on a folder for as long as it is held: flock on a lock file inside it, so
// two programs never share one save folder. The kernel drops the lock when the holder ends,
// however it ends, so a killed program never blocks the next one.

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

private:
    int m_fd;
};

}  // namespace engine
