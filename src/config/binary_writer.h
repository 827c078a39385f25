#pragma once
// The writing twin of BinaryReader: little-endian int32 and strings with an unsigned LEB128
// byte-length prefix, appended to a byte buffer. Used by the table compiler and tests; the game
// itself never writes tables.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Config {

class BinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    // The bytes of `text` as they are, after the shortest prefix of their count.
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    void WriteLengthPrefix(std::uint32_t count);

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Config
