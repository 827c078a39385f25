#include "engine/io/atomic_file.h"

#include <dirent.h>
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
constexpr int kTempAttempts = 8;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw FileWriteError(what + " " + path.string() + ": " + std::system_category().message(error));
}

[[noreturn]] void NotRegular(const std::filesystem::path& path, mode_t mode) {
    throw FileWriteError("cannot write " + path.string() + ": it is " + KindOf(mode) +
                         ", not a regular file");
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Random, so that writers in other threads and processes never pick the same one; of a fixed
// length, so that it fits beside any name the folder takes.
std::string TempName(const std::filesystem::path& path) {
    unsigned char salt[kSaltDigits / 2];
    if (::getentropy(salt, sizeof salt) != 0) Fail("no random name for a temporary file beside", path, errno);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".";
    for (unsigned char b : salt) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return name + std::string(kSuffix);
}

// ".<salt>.tmp", and ".<name>.<salt>.tmp" as earlier versions named them.
bool IsLeftoverName(std::string_view name) {
    if (name.size() < 1 + kSaltDigits + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix))
        return false;
    const std::size_t saltAt = name.size() - kSuffix.size() - kSaltDigits;
    if (name[saltAt - 1] != '.') return false;
    return name.substr(saltAt, kSaltDigits).find_first_not_of("0123456789abcdef") == std::string_view::npos;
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

// Links `temp` in as `name`, never replacing a file there; 0 or the error number.
int LinkNew(int folder, const std::string& temp, const std::string& name) {
    if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) == 0) return 0;
#ifdef __EMSCRIPTEN__
    // The browser's file system has no hard links. Its works run one at a time on the main
    // thread (engine/core/worker_thread.h), so there a check and a rename cannot be raced.
    if (errno == EMLINK) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
        return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0 ? 0 : errno;
    }
#endif
    return errno;
}

// The folder to write in, opened; a way that leads out of its folder or cannot be walked is
// refused naming the target.
const FolderEntry& Reached(const FolderEntry& entry, const std::filesystem::path& path) {
    if (!entry.refusal.empty())
        throw FileWriteError("cannot write " + path.string() + ": it " + entry.refusal);
    if (entry.folder.Get() < 0) Fail("cannot create", path, entry.error);
    return entry;
}

// Only a regular file is ever replaced: a rename would put a file in place of a device, a FIFO
// or a socket, and in place of a symbolic link this writer did not make, which is never followed.
void RefuseAnythingButARegularFile(const FolderEntry& entry, const std::filesystem::path& path) {
    struct stat info {};
    if (::fstatat(entry.folder.Get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        Fail("cannot look at", path, errno);
    }
    if (!S_ISREG(info.st_mode)) NotRegular(path, info.st_mode);
}

FolderEntry EntryFor(const std::filesystem::path& path) {
    if (const std::optional<Inside> folder = ProgramFolderOf(path))
        return FindInside(*folder, path, LastLink::AsIs);
    return FindBeside(path);
}

struct Temporary {
    UniqueFd fd{-1};
    std::string name;
};

Temporary CreateTemporary(const FolderEntry& entry, const std::filesystem::path& path, mode_t mode) {
    for (int attempt = 0;; ++attempt) {
        Temporary temp{UniqueFd(-1), TempName(path)};
        temp.fd = UniqueFd(::openat(entry.folder.Get(), temp.name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (temp.fd.Get() >= 0) return temp;
        if (errno != EEXIST || attempt + 1 == kTempAttempts) Fail("cannot create", path, errno);
    }
}

bool WriteIn(const FolderEntry& entry, const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
             mode_t mode, Existing existing) {
    const int folder = Reached(entry, path).folder.Get();
    RefuseAnythingButARegularFile(entry, path);
    Temporary temp = CreateTemporary(entry, path, mode);
    int linkError = 0;
    try {
        WriteAll(temp.fd.Get(), bytes, path);
        if (::fsync(temp.fd.Get()) != 0) Fail("cannot flush", path, errno);
        if (::close(temp.fd.Release()) != 0) Fail("cannot write", path, errno);
        if (existing == Existing::Replace) {
            if (::renameat(folder, temp.name.c_str(), folder, entry.name.c_str()) != 0)
                Fail("cannot replace", path, errno);
        } else {
            // link() never replaces a file, so of two racing writers exactly one publishes.
            linkError = LinkNew(folder, temp.name, entry.name);
            ::unlinkat(folder, temp.name.c_str(), 0);
        }
    } catch (...) {
        ::unlinkat(folder, temp.name.c_str(), 0);
        throw;
    }
    if (linkError == EEXIST) return false;
    if (linkError != 0) Fail("cannot create", path, linkError);
    if (::fsync(folder) != 0) Fail("cannot flush the folder of", path, errno);
    return true;
}

}  // namespace

bool Write(const Inside& inside, const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
           mode_t mode, Existing existing) {
    return WriteIn(FindInside(inside, path, LastLink::AsIs), path, bytes, mode, existing);
}

bool Write(const Inside& inside, const std::filesystem::path& path, std::string_view text, mode_t mode,
           Existing existing) {
    return Write(inside, path, BytesOf(text), mode, existing);
}

bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode,
           Existing existing) {
    return WriteIn(EntryFor(path), path, bytes, mode, existing);
}

bool Write(const std::filesystem::path& path, std::string_view text, mode_t mode, Existing existing) {
    return Write(path, BytesOf(text), mode, existing);
}

void Append(const Inside& inside, const std::filesystem::path& path, std::string_view text) {
    const FolderEntry entry = FindInside(inside, path, LastLink::AsIs);
    const int folder = Reached(entry, path).folder.Get();
    RefuseAnythingButARegularFile(entry, path);
    // Non-blocking and not following, for what may have been put there since the look.
    UniqueFd fd(::openat(folder, entry.name.c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                         0666));
    if (fd.Get() < 0) Fail("cannot open", path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("cannot look at", path, errno);
    if (!S_ISREG(info.st_mode)) NotRegular(path, info.st_mode);
    WriteAll(fd.Get(), BytesOf(text), path);
}

void CheckWritable(const std::filesystem::path& path) {
    const FolderEntry entry = EntryFor(path);
    const int folder = Reached(entry, path).folder.Get();
    RefuseAnythingButARegularFile(entry, path);
    const Temporary temp = CreateTemporary(entry, path, 0600);
    ::unlinkat(folder, temp.name.c_str(), 0);
}

void RemoveLeftovers(const Inside& inside, const std::filesystem::path& folder) {
    const FolderEntry entry = FindInside(inside, folder, LastLink::Follow);
    if (entry.folder.Get() < 0) return;
    UniqueFd listed(
        ::openat(entry.folder.Get(), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (listed.Get() < 0) return;
    DIR* dir = ::fdopendir(listed.Get());
    if (!dir) return;
    listed.Release();  // the listing owns it now
    const int at = ::dirfd(dir);
    while (const dirent* found = ::readdir(dir)) {
        struct stat info {};
        if (IsLeftoverName(found->d_name) && ::fstatat(at, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(at, found->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace engine::AtomicFile
