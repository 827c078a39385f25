#pragma once
// Base of a read-only table stored as one binary resource of the built-in resource folder.
// Loading is always synchronous; a fault throws Config::TableError and leaves HasReady as it was.
// It knows nothing of any one table's records.

#include <cstdint>
#include <span>
#include <string>

#include "config/binary_reader.h"
#include "config/binary_writer.h"

namespace Utils {

class ResourceBinaryFile {
public:
    virtual ~ResourceBinaryFile() = default;

    // True once a whole file has been read; stays true for good.
    bool HasReady() const { return m_hasReady; }

    // Reads the resource named `path`. `isAsync` is accepted for callers that pass it; the read
    // finishes before this returns either way.
    void LoadFile(bool isAsync);
    // The same from bytes already in memory (tools, fuzzing, benchmarks).
    void LoadFromBytes(std::span<const std::uint8_t> bytes);

protected:
    ResourceBinaryFile() = default;

    // Tables are never written back by the game.
    virtual void Save(Config::BinaryWriter& writer) {}
    virtual void Load(Config::BinaryReader& reader) = 0;

    std::string path;

private:
    bool m_hasReady = false;
};

}  // namespace Utils
