#pragma once
// Base64 in the one form the save files use: standard alphabet, "=" padding, no line breaks.
// Decoding accepts that form only and throws FormatError on anything else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utils::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Decode(std::string_view text);

}  // namespace Utils::Base64
