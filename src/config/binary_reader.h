#pragma once
// Sequential little-endian reader over the bytes of one table: int32 and UTF-8 strings with an
// unsigned LEB128 byte-length prefix. Every fault throws TableError naming the table and offset;
// the reader never reads past its span and never owns the bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Config {

class BinaryReader {
public:
    BinaryReader(std::span<const std::uint8_t> bytes, std::string table);

    std::int32_t ReadInt32() {
        if (Remaining() < 4) FailShort(m_position, 4, "int32");
        const std::uint8_t* p = m_bytes.data() + m_position;
        m_position += 4;
        return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    }
    // Malformed UTF-8 sequences come back as U+FFFD.
    std::string ReadString();

    std::size_t Position() const { return m_position; }
    std::size_t Length() const { return m_bytes.size(); }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    [[noreturn]] void Fail(std::size_t offset, std::string_view reason) const;

private:
    std::size_t ReadLengthPrefix();
    // A field starting at `start` needs `needed` bytes from there.
    [[noreturn]] void FailShort(std::size_t start, std::size_t needed, std::string_view what) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::string m_table;
};

}  // namespace Config
