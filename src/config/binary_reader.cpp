/*
 * Decodes strings from a byte span through one advancing position: the length prefix is read
 * first, then that many bytes are decoded. Each length is checked before its bytes are touched,
 * and faults go through Fail, which reports the offset where the field began.
 */
#include "config/binary_reader.h"

#include <limits>

#include "config/table_error.h"
#include "config/utf8.h"

namespace Config {

namespace {
// Five groups of 7 bits hold 35 bits, enough for a 32-bit count; four would hold only 28.
constexpr int kMaxPrefixBytes = 5;
}

BinaryReader::BinaryReader(std::span<const std::uint8_t> bytes, std::string table)
    : m_bytes(bytes), m_table(std::move(table)) {}

std::string BinaryReader::ReadString() {
    const std::size_t start = m_position;
    const std::size_t length = ReadLengthPrefix();
    // The reported need includes the prefix: a one-byte prefix announcing 10 bytes needs 11 from
    // `start`.
    if (Remaining() < length) FailShort(start, m_position - start + length, "string");
    std::string text = DecodeUtf8Lossy(m_bytes.subspan(m_position, length));
    // Advances by the encoded length, since replacing malformed sequences can change the size of
    // the decoded text.
    m_position += length;
    return text;
}

std::size_t BinaryReader::ReadLengthPrefix() {
    const std::size_t start = m_position;
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxPrefixBytes; ++i) {
        if (m_position == m_bytes.size()) FailShort(start, std::size_t(i) + 1, "string length prefix");
        const std::uint8_t byte = m_bytes[m_position++];
        // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300. The 64-bit accumulator keeps
        // the bits above 32 for the check below.
        value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            // The prefix is a 32-bit signed count: anything past 31 bits is negative or overflows.
            if (value > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) {
                // FF FF FF FF 0F is exactly 32 one bits and is reported as length -1; a larger
                // fifth byte is malformed.
                Fail(start, value > std::numeric_limits<std::uint32_t>::max()
                                ? "malformed string length prefix (more than 32 bits)"
                                : "negative string length " + std::to_string(static_cast<std::int32_t>(
                                                                  static_cast<std::uint32_t>(value))));
            }
            return static_cast<std::size_t>(value);
        }
    }
    Fail(start, "malformed string length prefix (longer than five bytes)");
}

void BinaryReader::Fail(std::size_t offset, std::string_view reason) const {
    throw TableError(m_table, offset, reason);
}

void BinaryReader::FailShort(std::size_t start, std::size_t needed, std::string_view what) const {
    Fail(start, "record cut short: " + std::string(what) + " needs " + std::to_string(needed) + " bytes, " +
                    std::to_string(m_bytes.size() - start) + " left");
}

}  // namespace Config
