#pragma once
// UTF-8 checks and the lossy decoding that table strings go through. Pure functions over bytes;
// no locale, no allocation beyond the returned string.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Config {

bool IsValidUtf8(std::span<const std::uint8_t> bytes);
inline bool IsValidUtf8(std::string_view text) {
    return IsValidUtf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Well-formed text unchanged; each maximal ill-formed subsequence becomes one U+FFFD.
std::string DecodeUtf8Lossy(std::span<const std::uint8_t> bytes);

}  // namespace Config
