/*
 * Appends values to one growing buffer, low-order bits first, in the layout BinaryReader consumes,
 * so fields must be read back in the order they were written.
 */
#include "config/binary_writer.h"

namespace Config {

void BinaryWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void BinaryWriter::WriteString(std::string_view text) {
    WriteLengthPrefix(static_cast<std::uint32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void BinaryWriter::WriteLengthPrefix(std::uint32_t count) {
    // The body runs at least once, so a count of 0 still writes one zero byte; 300 writes AC 02.
    do {
        std::uint8_t byte = count & 0x7F;
        count >>= 7;
        if (count != 0) byte |= 0x80;
        m_bytes.push_back(byte);
    } while (count != 0);
}

}  // namespace Config
