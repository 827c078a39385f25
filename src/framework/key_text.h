#pragma once
// The textual form of an event or state key, for log lines and error messages. Strings are
// themselves; otherwise a `to_string` found by lookup, then `operator<<`, then an enum's number.
// Give an enum a `to_string` in its own namespace to have its names in the log.

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Utils {

namespace key_text_detail {
using std::to_string;

template <class K>
concept HasToString = requires(const K& k) {
    { to_string(k) } -> std::convertible_to<std::string>;
};

template <class K>
concept Streamable = requires(std::ostream& os, const K& k) {
    os << k;
};

template <class K>
std::string Text(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (HasToString<K>) {
        return to_string(key);
    } else if constexpr (Streamable<K>) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_enum_v<K>, "a key needs a textual form: give it to_string or operator<<");
    }
}
}  // namespace key_text_detail

template <class K>
std::string KeyText(const K& key) {
    return key_text_detail::Text(key);
}

}  // namespace Utils
