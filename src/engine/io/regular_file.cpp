/*
 * Opens a file without blocking, proves on the open descriptor that it is a regular one, and only
 * then lets it be read. Both OpenRegularFile overloads end in Checked, which sorts the outcome
 * into a file, absence or a FileReadError. ReadWhole passes absence on and reads the rest in
 * blocks under a size limit.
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

// Worded to follow the path in the message: "<path>: is a FIFO, not a regular file".
std::string NotRegular(mode_t mode) {
    return std::string("is ") + KindOf(mode) + ", not a regular file";
}

// Absent when nothing is there (or a file stands where a folder should), else the reason.
std::optional<RegularFile> NotOpened(int error, const std::filesystem::path& path) {
    if (error == ENOENT || error == ENOTDIR) return std::nullopt;
    Fail(path, "cannot open: " + std::system_category().message(error));
}

// What a non-blocking open gave: the file, checked to be a regular one, blocking again.
std::optional<RegularFile> Checked(UniqueFd fd, const std::filesystem::path& path) {
    // errno must still be the one the open left, so nothing that may change it can come before
    // this.
    if (fd.Get() < 0) return NotOpened(errno, path);
    struct stat info {};
    // Asked of the descriptor, not the path, so the file checked is the very one read later, even
    // if the name is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0)
        Fail(path, "cannot read its status: " + std::system_category().message(errno));
    if (!S_ISREG(info.st_mode)) Fail(path, NotRegular(info.st_mode));
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        Fail(path, "cannot open: " + std::system_category().message(errno));
    return RegularFile{std::move(fd), static_cast<std::uint64_t>(info.st_size), info.st_mode & 07777};
}

// O_NOCTTY keeps a terminal opened by mistake from becoming the process's controlling one before
// Checked refuses it.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string TooLarge(std::uint64_t size) {
    return "is too large to read (" + std::to_string(size) + " bytes; files read whole may have " +
           std::to_string(kMaxReadBytes) + ")";
}

std::optional<std::vector<std::uint8_t>> ReadWhole(std::optional<RegularFile> file,
                                                   const std::filesystem::path& path) {
    if (!file) return std::nullopt;
    if (file->size > kMaxReadBytes) Fail(path, TooLarge(file->size));
    std::vector<std::uint8_t> bytes;
    // The size only saves reallocations; the loop reads until the end of the file, so one that
    // shrank or grew is still read correctly.
    bytes.reserve(static_cast<std::size_t>(file->size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file->fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(path, "cannot read: " + std::system_category().message(errno));
        if (got == 0) return bytes;
        // Checked before the block is added, so the vector never exceeds the limit: 67108864 bytes
        // pass, one more fails.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadBytes)
            Fail(path, TooLarge(bytes.size() + static_cast<std::size_t>(got)));  // it grew while read
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace

std::optional<RegularFile> OpenRegularFile(const Inside& inside, const std::filesystem::path& path) {
    const FolderEntry entry = FindInside(inside, path, LastLink::Follow);
    // The refusal comes first because a refused entry also has folder -1, but with error 0, which
    // NotOpened would report as a failed open without a reason.
    if (!entry.refusal.empty()) Fail(path, entry.refusal);
    if (entry.folder.Get() < 0) return NotOpened(entry.error, path);
    // The way was walked without links: one put in place since is refused, not followed.
    return Checked(UniqueFd(::openat(entry.folder.Get(), entry.name.c_str(), kReadFlags | O_NOFOLLOW)), path);
}

std::optional<RegularFile> OpenRegularFile(const std::filesystem::path& path) {
    if (const std::optional<Inside> folder = ProgramFolderOf(path)) return OpenRegularFile(*folder, path);
    return Checked(UniqueFd(::open(path.c_str(), kReadFlags)), path);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const Inside& inside,
                                                         const std::filesystem::path& path) {
    return ReadWhole(OpenRegularFile(inside, path), path);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path) {
    return ReadWhole(OpenRegularFile(path), path);
}

std::vector<std::uint8_t> ReadOpenedFile(RegularFile file, const std::filesystem::path& path) {
    // ReadWhole is absent only for an absent file, and here it is given one, so the result can be
    // dereferenced.
    return *ReadWhole(std::move(file), path);
}

}  // namespace engine
