#pragma once
// Reaching a file through the folder it belongs to (the data folder, the save folder) without
// leaving it: each folder on the way is opened in turn from the one before, and a symbolic link
// is followed only while it stays inside (a relative link that never climbs above the folder).
// An absolute link, or one that climbs out, is refused by name. Nothing on the way is looked up
// twice by name, so a link put in place meanwhile is refused too. Opens no file itself.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/unique_fd.h"

namespace engine {

// The folder a file belongs to; the folder itself is taken as it is (the player's own choice).
struct Inside {
    std::filesystem::path folder;
};

// The program's folders (engine/core/paths.h): the data folder, which holds the resources,
// tables and bundles, and the persistent data folder, which holds the saves, keys and records.
Inside InDataFolder();
Inside InSaveFolder();
// The one of them that `file` lies in, by its path; absent for a file of the player's (or of a
// tool or a test), which is reached as the system finds it.
std::optional<Inside> ProgramFolderOf(const std::filesystem::path& file);

// Whether a symbolic link in the last part of the path is followed (a reader) or is the entry
// itself (a writer, which never replaces a link).
enum class LastLink { Follow, AsIs };

// The folder that holds the entry and the entry's name in it. `folder` is -1 when the way cannot
// be walked: `error` is then the errno (ENOENT and ENOTDIR: a folder on the way is missing), or
// 0 with `refusal` saying why the way leads out of the folder.
struct FolderEntry {
    UniqueFd folder{-1};
    std::string name;
    int error = 0;
    std::string refusal;
};

// `file` must lie lexically in `inside.folder` ("data/scenes/x.json" in "data").
FolderEntry FindInside(const Inside& inside, const std::filesystem::path& file, LastLink last);

// The folder holding `file`, opened as the system finds it (a file the player named), and the
// file's name; as FindInside otherwise.
FolderEntry FindBeside(const std::filesystem::path& file);

// "a folder", "a FIFO", "a device", "a socket", "a symbolic link" or "not a regular file".
const char* KindOf(mode_t mode);

}  // namespace engine
