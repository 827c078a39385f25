/*
 * Opens a path and checks through the open descriptor that it is a regular file before a byte is
 * read. OpenRegularFile hands out the descriptor with its size and mode, and ReadRegularFile
 * builds on it to load a whole file under a size cap. A missing file comes back as an empty
 * optional, other failures as FileReadError.
 */
#include "engine/io/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
    throw FileReadError(path, why);
}

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    return std::string("is ") + kind + ", not a regular file";
}

}  // namespace

std::optional<RegularFile> OpenRegularFile(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can be there: if "a" is a
        // file, "a/b" counts as absent.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail(path, "cannot open: " + std::system_category().message(errno));
    }
    struct stat info {};
    // fstat asks about the descriptor already open, so replacing the path afterwards cannot change
    // what was checked.
    if (::fstat(fd.Get(), &info) != 0)
        Fail(path, "cannot read its status: " + std::system_category().message(errno));
    if (!S_ISREG(info.st_mode)) Fail(path, NotRegular(info.st_mode));
    // Clears only the non-blocking bit and keeps the other status flags, so callers get ordinary
    // blocking reads.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        Fail(path, "cannot open: " + std::system_category().message(errno));
    return RegularFile{std::move(fd), static_cast<std::uint64_t>(info.st_size), info.st_mode & 07777};
}

namespace {
std::string TooLarge(std::uint64_t size) {
    return "is too large to read (" + std::to_string(size) + " bytes; files read whole may have " +
           std::to_string(kMaxReadBytes) + ")";
}
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path) {
    std::optional<RegularFile> file = OpenRegularFile(path);
    if (!file) return std::nullopt;
    if (file->size > kMaxReadBytes) Fail(path, TooLarge(file->size));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(file->size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file->fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(path, "cannot read: " + std::system_category().message(errno));
        if (got == 0) return bytes;
        // Checked before the insert, so bytes never grows past the cap; a file of exactly 67108864
        // bytes still passes.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadBytes)
            Fail(path, TooLarge(bytes.size() + static_cast<std::size_t>(got)));  // it grew while read
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace engine
