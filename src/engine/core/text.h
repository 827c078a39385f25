#pragma once
// The two small text helpers every reader of typed or tabled input needs: blanks trimmed from
// both ends, and a whole decimal number. Header-only, so the tools use it without the engine.

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

// `text` without the spaces, tabs, carriage returns and line feeds at either end.
inline std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole of `text` as a decimal number of type T (a leading '-' for signed types); absent
// when it is empty, holds anything else, or does not fit. Callers trim first when blanks may
// surround it.
template <std::integral T = int>
std::optional<T> ParseInt(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
