/*
 * Validates UTF-8 and decodes it with replacement of bad bytes. Both public functions step through
 * the input with SequenceLength, so they agree on what is well formed.
 */
#include "config/utf8.h"

namespace Config {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 with `consumed` set to the length of
// the maximal subpart to replace.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t& consumed) {
    const std::uint8_t lead = bytes[at];
    consumed = 1;
    if (lead < 0x80) return 1;
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte; later bytes are 80..BF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        // 80..C1 and F5..FF cannot start a sequence; consumed is still 1, so just this byte is
        // replaced.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const std::uint8_t b = bytes[at + i];
        const bool ok = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!ok) return 0;
        // Counts the bytes accepted so far. For E2 82 41 the 82 fits and the 41 does not, so
        // consumed is 2: E2 82 becomes one replacement and 41 is then read as "A".
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::span<const std::uint8_t> bytes) {
    std::size_t consumed = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string DecodeUtf8Lossy(std::span<const std::uint8_t> bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes.begin(), bytes.end());

    std::string text;
    // Only a starting size: a single bad byte grows to the three bytes of kReplacement.
    text.reserve(bytes.size() + kReplacement.size());
    std::size_t consumed = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            text += kReplacement;
            // consumed is at least 1, so the loop moves forward on bad input too.
            at += consumed;
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data() + at), length);
            at += length;
        }
    }
    return text;
}

}  // namespace Config
