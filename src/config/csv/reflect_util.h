#pragma once
// Sets a record's property from CSV field text, by the rule its type's name selects: a name
// with "Boolean" reads a 16-bit integer (0 false, else true; empty fails); with "Int", a
// decimal integer of that type (empty is 0); with "Single", a decimal number (empty is 0);
// any other type converts the text directly (text as it is; a double must be a number).
// An optional property takes its underlying type's rule. Failures are ValueFormatError.

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "config/csv/property_list.h"

namespace Utils {

class ValueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ReflectUtil {

enum class ValueRule { Boolean, Integer, Float, Direct };

ValueRule RuleFor(std::string_view typeName);

// Optional sign and decimal digits, nothing else, within the type's range.
template <class I>
I ParseInteger(std::string_view text, std::string_view typeName) {
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    I value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw ValueFormatError("'" + std::string(text) + "' is out of the range of " + std::string(typeName));
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw ValueFormatError("'" + std::string(text) + "' is not a decimal integer");
    return value;
}

bool ParseBoolean(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

template <class U>
U ConvertByRule(std::string_view text, ValueRule rule, std::string_view typeName) {
    if constexpr (std::is_same_v<U, bool>) {
        if (rule == ValueRule::Boolean) return ParseBoolean(text);
    } else if constexpr (std::is_integral_v<U>) {
        if (rule == ValueRule::Integer) return text.empty() ? U{0} : ParseInteger<U>(text, typeName);
    } else if constexpr (std::is_same_v<U, float>) {
        if (rule == ValueRule::Float) return text.empty() ? 0.0f : ParseFloat(text);
    } else if constexpr (std::is_same_v<U, double>) {
        if (rule == ValueRule::Direct) return ParseDouble(text);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (rule == ValueRule::Direct) return std::string(text);
    }
    throw std::logic_error("type name " + std::string(typeName) + " does not fit its property's value type");
}

template <class V>
struct Underlying {
    using type = V;
};
template <class V>
struct Underlying<std::optional<V>> {
    using type = V;
};

template <class Record>
void PiSetValue(std::string_view value, const PropertyInfo<Record>& pi, Record& obj) {
    const ValueRule rule = RuleFor(pi.TypeName());
    std::visit(
        [&](auto member) {
            using V = std::remove_reference_t<decltype(obj.*member)>;
            obj.*member = ConvertByRule<typename Underlying<V>::type>(value, rule, pi.TypeName());
        },
        pi.Field());
}

}  // namespace ReflectUtil
}  // namespace Utils
