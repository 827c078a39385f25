/*
 * Takes a folder's lock by creating the folder, opening its lock file and trying flock without
 * waiting. UniqueFd closes the descriptor on every failing way out; after success the FolderLock
 * owns it, and the close in its destructor gives up the lock.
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

[[noreturn]] void Fail(const std::filesystem::path& folder, const std::string& what, int error) {
    throw FolderLockError(folder.string() + ": " + what + ": " + std::strerror(error));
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
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) Fail(folder, "cannot open the lock file " + file.string(), errno);
    // EINTR goes round again; EWOULDBLOCK means another open of the file holds the lock, even one
    // in this same process.
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return nullptr;
        if (errno != EINTR) Fail(folder, "cannot lock " + file.string(), errno);
    }
    return std::make_unique<FolderLock>(Taken{}, fd.Release());
}

}  // namespace engine
