/*
 * Walks a byte span with one cursor. Each read goes through Take, which alone checks the bounds
 * and moves the cursor; the integer readers then assemble what it returns. The reader holds only a
 * view, so the caller must keep the bytes alive while reading.
 */
#include "engine/io/bundle_bytes.h"

#include <limits>

#include "engine/io/bundle_error.h"

namespace engine::bundle_bytes {

Reader::Reader(std::span<const std::uint8_t> bytes, std::string context)
    : m_bytes(bytes), m_context(std::move(context)) {}

void Reader::Fail(std::string_view what) const {
    throw BundleError(m_context + ": " + std::string(what) + " (at byte " + std::to_string(m_at) + ")");
}

std::span<const std::uint8_t> Reader::Take(std::uint64_t count, std::string_view field) {
    // Comparing with what remains, rather than adding the count to the offset, means a huge 64-bit
    // count from a damaged file cannot wrap around and pass.
    if (count > Remaining()) Fail(std::string(field) + " runs past the end");
    auto taken = m_bytes.subspan(m_at, static_cast<std::size_t>(count));
    m_at += static_cast<std::size_t>(count);
    return taken;
}

namespace {
std::uint64_t Little(std::span<const std::uint8_t> bytes) {
    std::uint64_t v = 0;
    // The bytes 34 12 (hex) give 0x34 | 0x12 << 8 = 0x1234. The cast comes first because shifting
    // a promoted int by 32 or more is undefined.
    for (std::size_t i = 0; i < bytes.size(); ++i) v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return v;
}
}  // namespace

std::uint8_t Reader::U8(std::string_view field) {
    return Take(1, field)[0];
}
std::uint16_t Reader::U16(std::string_view field) {
    return static_cast<std::uint16_t>(Little(Take(2, field)));
}
std::uint32_t Reader::U32(std::string_view field) {
    return static_cast<std::uint32_t>(Little(Take(4, field)));
}
std::uint64_t Reader::U64(std::string_view field) {
    return Little(Take(8, field));
}

std::string Reader::Name(std::string_view field) {
    const std::uint16_t length = U16(field);
    if (length == 0) Fail(std::string(field) + " is empty");
    auto bytes = Take(length, field);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> Reader::Bytes(std::uint64_t count, std::string_view field) {
    return Take(count, field);
}

void Writer::Name(std::string_view name, std::string_view what) {
    if (name.empty()) throw BundleError(std::string(what) + ": a name may not be empty");
    // A size of 65536 would be cut to 0 in the u16 below, so it is refused before anything is
    // appended.
    if (name.size() > std::numeric_limits<std::uint16_t>::max())
        throw BundleError(std::string(what) + ": name '" + std::string(name.substr(0, 40)) +
                          "...' is too long");
    U16(static_cast<std::uint16_t>(name.size()));
    m_out.insert(m_out.end(), name.begin(), name.end());
}

}  // namespace engine::bundle_bytes
