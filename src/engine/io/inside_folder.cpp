/*
 * Resolves a path one part at a time against open folder descriptors, so that links are judged
 * here and not by the kernel. Below first settles by text alone whether the path lies in the
 * folder and which parts remain. FindInside takes these from the front of a queue, pushes each
 * folder it opens on a stack, pops one for "..", and puts a link's target back at the front of the
 * queue. FindBeside skips the walk and leaves links to the system.
 */
#include "engine/io/inside_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/paths.h"

namespace engine {
namespace {

// As the system's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

// A trailing slash yields an empty part, dropped so that "data/" and "data" compare equal. The
// root is dropped too, which is why Below compares is_absolute itself.
std::deque<std::string> Parts(const std::filesystem::path& path) {
    std::deque<std::string> parts;
    for (const auto& part : path.relative_path())
        if (!part.empty() && part != ".") parts.push_back(part.string());
    return parts;
}

FolderEntry Failed(int error) {
    FolderEntry entry;
    entry.error = error;
    return entry;
}

FolderEntry Refused(std::string why) {
    FolderEntry entry;
    entry.refusal = std::move(why);
    return entry;
}

UniqueFd OpenFolder(const std::filesystem::path& folder) {
    return UniqueFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The parts of `file` below `folder`, or absent when `file` does not lie in it.
std::optional<std::deque<std::string>> Below(const std::filesystem::path& folder,
                                             const std::filesystem::path& file) {
    std::deque<std::string> inFolder = Parts(folder.lexically_normal());
    std::deque<std::string> inFile = Parts(file.lexically_normal());
    // The size check also keeps front() below from meeting an empty queue.
    if (folder.is_absolute() != file.is_absolute() || inFile.size() < inFolder.size()) return std::nullopt;
    for (const std::string& part : inFolder) {  // "../data" is a folder too: the same way up
        if (inFile.front() != part) return std::nullopt;
        inFile.pop_front();
    }
    // Normalising leaves ".." only at the start of a relative path, so one still here climbs above
    // the folder: ".." against "../../x" leaves "../x".
    for (const std::string& part : inFile)
        if (part == "..") return std::nullopt;
    return inFile;
}

std::optional<std::string> LinkTarget(int folder, const std::string& name) {
    std::vector<char> target(PATH_MAX);
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    // readlinkat cuts a long target without an error, so a full buffer may hold only part of it.
    // errno is set by hand because FindInside reports it.
    if (static_cast<std::size_t>(length) >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(target.data(), static_cast<std::size_t>(length));
}

}  // namespace

Inside InDataFolder() {
    return {Paths::DataPath()};
}

Inside InSaveFolder() {
    return {Paths::PersistentPath()};
}

std::optional<Inside> ProgramFolderOf(const std::filesystem::path& file) {
    // The data folder is tried first and wins if the path lies in both.
    for (Inside folder : {InDataFolder(), InSaveFolder()})
        if (Below(folder.folder, file)) return folder;
    return std::nullopt;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "something else";
}

FolderEntry FindInside(const Inside& inside, const std::filesystem::path& file, LastLink last) {
    std::optional<std::deque<std::string>> todo = Below(inside.folder, file);
    if (!todo) return Refused("does not lie in " + inside.folder.string());
    // The folders walked so far, the given one first: ".." steps back along them, never above it.
    std::vector<UniqueFd> walked;
    walked.push_back(OpenFolder(inside.folder));
    if (walked.back().Get() < 0) return Failed(errno);
    std::filesystem::path seen;   // the way as walked, for the refusal
    std::string entryName = ".";  // the folder itself, when the way ends on it
    int links = 0;
    while (!todo->empty()) {
        const std::string name = todo->front();
        todo->pop_front();
        const bool isLast = todo->empty();
        // Below lets no ".." through, so this one came from a link's target. With data/a/l ->
        // "../b", a is popped and b is looked up in data; the same target on data/l finds only the
        // first folder on the stack and is refused.
        if (name == "..") {
            if (walked.size() == 1)
                return Refused("leads out of " + inside.folder.string() + " through the symbolic link " +
                               seen.string());
            walked.pop_back();
            continue;
        }
        const int at = walked.back().Get();
        struct stat info {};
        if (::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !isLast) return Failed(errno);
            entryName = name;  // absent: the caller may make it
            break;
        }
        if (S_ISLNK(info.st_mode) && (!isLast || last == LastLink::Follow)) {
            seen /= name;
            if (++links > kMaxLinks) return Failed(ELOOP);
            const std::optional<std::string> target = LinkTarget(at, name);
            if (!target) return Failed(errno);
            if (std::filesystem::path(*target).is_absolute())
                return Refused("leads out of " + inside.folder.string() + " through the symbolic link " +
                               seen.string() + " -> " + *target);
            // The link was not pushed on the stack, so its target is read from the folder holding
            // it: for "l/x" with l -> "c/d" the queue becomes c, d, x.
            const std::deque<std::string> spliced = Parts(*target);
            todo->insert(todo->begin(), spliced.begin(), spliced.end());
            continue;
        }
        if (isLast) {
            entryName = name;
            break;
        }
        seen /= name;
        // If a link took the folder's place since fstatat, O_NOFOLLOW makes the open fail instead
        // of leading elsewhere. ELOOP is turned into ENOTDIR, so it keeps meaning too many links.
        UniqueFd next(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.Get() < 0) return Failed(errno == ELOOP ? ENOTDIR : errno);
        walked.push_back(std::move(next));
    }
    FolderEntry entry;
    entry.name = std::move(entryName);
    entry.folder = std::move(walked.back());
    return entry;
}

FolderEntry FindBeside(const std::filesystem::path& file) {
    FolderEntry entry;
    entry.name = file.filename().string();
    // "dir/" has an empty file name and the parent "dir", so the entry is "." in dir itself.
    if (entry.name.empty() || entry.name == "..") entry.name = ".";
    entry.folder = OpenFolder(file.parent_path());
    if (entry.folder.Get() < 0) entry.error = errno;
    return entry;
}

}  // namespace engine
