#include "engine/io/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/io/unique_fd.h"

namespace engine::AtomicFile {
namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kSaltDigits = 16;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw FileWriteError(what + " " + path.string() + ": " + std::system_category().message(error));
}

std::filesystem::path TempPathBeside(const std::filesystem::path& path) {
    unsigned char salt[kSaltDigits / 2];
    if (::getentropy(salt, sizeof salt) != 0) Fail("no random name for a temporary file beside", path, errno);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "." + path.filename().string() + ".";
    for (unsigned char b : salt) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return path.parent_path() / (name + std::string(kSuffix));
}

bool IsLeftoverName(std::string_view name) {
    // "." + at least one character + "." + the salt + ".tmp"
    if (name.size() < 1 + 1 + 1 + kSaltDigits + kSuffix.size() || name.front() != '.' ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view salt = name.substr(name.size() - kSuffix.size() - kSaltDigits, kSaltDigits);
    if (name[name.size() - kSuffix.size() - kSaltDigits - 1] != '.') return false;
    return salt.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail("cannot write", path, errno);
        done += static_cast<std::size_t>(put);
    }
}

// Links `temp` in as `path`, never replacing a file there; 0 or the error number.
int LinkNew(const std::filesystem::path& temp, const std::filesystem::path& path) {
    if (::link(temp.c_str(), path.c_str()) == 0) return 0;
#ifdef __EMSCRIPTEN__
    // The browser's file system has no hard links. Its works run one at a time on the main
    // thread (engine/core/worker_thread.h), so there a check and a rename cannot be raced.
    if (errno == EMLINK) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return EEXIST;
        return ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
#endif
    return errno;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Only a regular file is ever replaced: a rename would put a file in place of a device, a FIFO
// or a socket, and in place of a symbolic link this writer did not make, which is never followed.
void RefuseAnythingButARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        Fail("cannot look at", path, errno);
    }
    if (!S_ISREG(info.st_mode))
        throw FileWriteError("cannot write " + path.string() + ": it is " + KindOf(info.st_mode) +
                             ", not a regular file");
}

void SyncFolder(const std::filesystem::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) Fail("cannot flush", folder, errno);
}

}  // namespace

bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode,
           Existing existing) {
    RefuseAnythingButARegularFile(path);
    const std::filesystem::path temp = TempPathBeside(path);
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.Get() < 0) Fail("cannot create", path, errno);
    int linkError = 0;
    try {
        WriteAll(fd.Get(), bytes, path);
        if (::fsync(fd.Get()) != 0) Fail("cannot flush", path, errno);
        if (::close(fd.Release()) != 0) Fail("cannot write", path, errno);
        if (existing == Existing::Replace) {
            if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
        } else {
            // link() never replaces a file, so of two racing writers exactly one publishes.
            linkError = LinkNew(temp, path);
            ::unlink(temp.c_str());
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (linkError == EEXIST) return false;
    if (linkError != 0) Fail("cannot create", path, linkError);
    SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
    return true;
}

bool Write(const std::filesystem::path& path, std::string_view text, mode_t mode, Existing existing) {
    return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, mode, existing);
}

void RemoveLeftovers(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (IsLeftoverName(entry.path().filename().native()) &&
            entry.symlink_status(entryError).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(entry.path(), entryError);
    }
}

}  // namespace engine::AtomicFile
