#pragma once
// Writing a file whole or not at all. The bytes go to a temporary file beside the target
// (".<name>.<16 hex digits>.tmp"), are flushed to the disk, and the temporary is renamed over the
// target (or linked in under its name, when an existing file must be kept); then the folder is
// flushed. On any failure the temporary is removed and the target is as it was. A process killed
// halfway leaves only a temporary, which RemoveLeftovers clears at the next start.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

namespace engine {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AtomicFile {

enum class Existing { Replace, Keep };

// `mode` is the new file's permissions (less the umask). Throws FileWriteError naming the target
// file (not its temporary) and the reason; a target that exists and is not a regular file (a
// folder, device, FIFO, socket or symbolic link) is refused before anything is written. With Existing::Keep,
// false when the target already exists: it is left untouched.
bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode = 0666,
           Existing existing = Existing::Replace);
bool Write(const std::filesystem::path& path, std::string_view text, mode_t mode = 0666,
           Existing existing = Existing::Replace);

// Removes the temporaries this writer leaves in `folder` when interrupted, and nothing else. Call
// it when no write to that folder can be running; a missing folder is fine.
void RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace AtomicFile
}  // namespace engine
