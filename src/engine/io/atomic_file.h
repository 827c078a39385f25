#pragma once
// Writing a file whole or not at all. The bytes go to a temporary file beside the target
// (".<16 random hex digits>.tmp": short, so any name the folder takes can be written), are
// flushed to the disk, and the temporary is renamed over the target (or linked in under its name,
// when an existing file must be kept); then the folder is flushed. On any failure the temporary
// is removed and the target is as it was. A process killed halfway leaves only a temporary, which
// RemoveLeftovers clears at the next start. A file of the save folder is reached inside it
// (inside_folder.h); a file the player named, in its folder as the system finds it.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/io/inside_folder.h"

namespace engine {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AtomicFile {

enum class Existing { Replace, Keep };

// `mode` is the new file's permissions (less the umask). Throws FileWriteError naming the target
// file (not its temporary) and the reason; a target that exists and is not a regular file (a
// folder, device, FIFO, socket or symbolic link) is refused before anything is written, and so
// is a way to it that leads out of `inside`. With Existing::Keep, false when the target already
// exists: it is left untouched.
bool Write(const Inside& inside, const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
           mode_t mode = 0666, Existing existing = Existing::Replace);
bool Write(const Inside& inside, const std::filesystem::path& path, std::string_view text, mode_t mode = 0666,
           Existing existing = Existing::Replace);
// By its path alone: inside the data or the save folder when it lies in one (ProgramFolderOf),
// else a file the player named (a screenshot, --sound-file) in its folder as the system finds it.
bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode = 0666,
           Existing existing = Existing::Replace);
bool Write(const std::filesystem::path& path, std::string_view text, mode_t mode = 0666,
           Existing existing = Existing::Replace);

// Adds `text` at the end of a file of the save folder (a record line), making the file when it
// is missing, in one write: lines of several writers never interleave, and a kill cuts at most
// the line being added. Refuses what Write refuses; the open never blocks.
void Append(const Inside& inside, const std::filesystem::path& path, std::string_view text);

// Throws FileWriteError as Write would when `path` (a file the player named) cannot be written:
// a temporary is made beside it and removed again, and nothing else is touched.
void CheckWritable(const std::filesystem::path& path);

// Removes the temporaries this writer leaves in `folder` (reached inside `inside`) when
// interrupted, and nothing else. Call it when no write to that folder can be running; a missing
// folder, or one that cannot be reached inside, is left alone.
void RemoveLeftovers(const Inside& inside, const std::filesystem::path& folder);

}  // namespace AtomicFile
}  // namespace engine
