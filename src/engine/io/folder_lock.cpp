/*
 * Takes exclusive flock locks, either on a ".lock" file inside a folder or on a given file. Both
 * ways open a descriptor, try the lock through Locked and pass the descriptor to a FolderLock,
 * whose destructor closes it and so ends the lock. A null result means another holder has the
 * lock; other failures throw FolderLockError.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/unique_fd.h"

namespace engine {

namespace {
constexpr const char* kLockFile = ".lock";

[[noreturn]] void Fail(const std::filesystem::path& what, const std::string& doing, int error) {
    throw FolderLockError(what.string() + ": " + doing + ": " + std::strerror(error));
}

// False when another holder has the lock on `fd`.
bool Locked(int fd, const std::filesystem::path& what, const std::string& name) {
    // LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting; a call interrupted by a
    // signal is tried again.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return false;
        if (errno != EINTR) Fail(what, "cannot lock " + name, errno);
    }
    return true;
}
}  // namespace

FolderLock::~FolderLock() {
    ::close(m_fd);
}

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw FolderLockError(folder.string() + ": cannot create the folder: " + ec.message());
    const std::filesystem::path file = folder / kLockFile;
    // O_NOFOLLOW makes the open fail when the lock file is a symbolic link. The file stays after
    // the lock ends, so its presence does not mean the folder is locked.
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) Fail(folder, "cannot open the lock file " + file.string(), errno);
    if (!Locked(fd.Get(), folder, file.string())) return nullptr;
    return std::make_unique<FolderLock>(Taken{}, fd.Release());
}

std::unique_ptr<FolderLock> FolderLock::TakeFile(const std::filesystem::path& file) {
    // Read only, and never waiting on a FIFO's writer: the lock reads and writes nothing.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) Fail(file, "cannot open it to lock it", errno);
    if (!Locked(fd.Get(), file, "it")) return nullptr;
    return std::make_unique<FolderLock>(Taken{}, fd.Release());
}

}  // namespace engine
