#pragma once
// Opening files that come from outside the program (scenes, tables, pictures, bundles, save
// files, the key store): only a regular file is ever read. A folder, FIFO, device or socket in
// its place is refused with an error naming it, and is never read: the open is non-blocking, so
// a FIFO without a writer cannot hang the caller. A file of the data or the save folder is
// reached inside that folder (inside_folder.h); a file the player named, through any link.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/inside_folder.h"
#include "engine/io/unique_fd.h"

namespace engine {

// "<path>: <reason>"; the reason alone for callers that name the file their own way.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& path, std::string reason)
        : std::runtime_error(path.string() + ": " + reason), m_reason(std::move(reason)) {}
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
};

struct RegularFile {
    UniqueFd fd;  // blocking again, read-only, closed on exec
    std::uint64_t size = 0;
    mode_t mode = 0;  // permission bits
};

// Absent when nothing is at `path`; FileReadError when something other than a regular file is
// there, when the way to it leads out of `inside`, or when it cannot be opened.
std::optional<RegularFile> OpenRegularFile(const Inside& inside, const std::filesystem::path& path);
// By its path alone: a file that lies in the data or the save folder is reached inside it
// (ProgramFolderOf), any other (one the player named: --script) through any link.
std::optional<RegularFile> OpenRegularFile(const std::filesystem::path& path);

// Far beyond any file of the game (its whole data is a few megabytes): a larger one is refused
// before memory is taken for it.
inline constexpr std::uint64_t kMaxReadBytes = 64u << 20;

// The whole file; absent when nothing is at `path`; FileReadError as above, when it is larger
// than kMaxReadBytes, or when reading fails.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const Inside& inside,
                                                         const std::filesystem::path& path);
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path);
// The rest of a file already opened, `path` naming it in errors; FileReadError as above.
std::vector<std::uint8_t> ReadOpenedFile(RegularFile file, const std::filesystem::path& path);

}  // namespace engine
