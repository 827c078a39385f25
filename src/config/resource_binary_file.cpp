/*
 * Fetches a table's bytes and passes them to the subclass's Load; file and in-memory loading share
 * LoadFromBytes.
 */
#include "config/resource_binary_file.h"

#include "config/table_error.h"
#include "engine/core/paths.h"
#include "engine/io/regular_file.h"
#include "engine/io/resources.h"

namespace Utils {

void ResourceBinaryFile::LoadFile(bool /*isAsync*/) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = engine::Resources::LoadBytes(path);
    } catch (const engine::FileReadError& e) {
        // Rethrown as TableError so that callers handle one exception type.
        throw Config::TableError(path, e.what());
    }
    if (!bytes)
        throw Config::TableError(path, "no such resource in " + engine::Paths::ResourcesPath().string());
    LoadFromBytes(*bytes);
}

void ResourceBinaryFile::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    Config::BinaryReader reader(bytes, path);
    Load(reader);
    // Set last, so a Load that throws leaves the flag untouched.
    m_hasReady = true;
}

}  // namespace Utils
