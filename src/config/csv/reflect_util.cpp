/*
 * Turns field text into booleans and floating-point numbers and picks the conversion rule from a
 * type name. ParseBoolean goes through the header's ParseInteger, while both floating-point
 * parsers share ParseNumber.
 */
#include "config/csv/reflect_util.h"

#include "engine/core/number_text.h"

namespace Utils::ReflectUtil {
namespace {
template <class F>
F ParseNumber(std::string_view text) {
    std::string_view digits = text;
    // A leading plus is dropped, so "+5" is parsed as "5". "+-5" keeps its plus and is not turned
    // into -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    F value{};
    if (!engine::NumberText::Parse(digits, value))
        throw ValueFormatError("'" + std::string(text) + "' is not a decimal number");
    return value;
}
}  // namespace

ValueRule RuleFor(std::string_view typeName) {
    // The match is by substring and the first hit wins, so a longer name containing "Int32" still
    // selects Integer.
    if (typeName.find("Boolean") != std::string_view::npos) return ValueRule::Boolean;
    if (typeName.find("Int") != std::string_view::npos) return ValueRule::Integer;
    if (typeName.find("Single") != std::string_view::npos) return ValueRule::Float;
    return ValueRule::Direct;
}

bool ParseBoolean(std::string_view text) {
    if (text.empty()) throw ValueFormatError("an empty field is not a boolean");
    return ParseInteger<std::int16_t>(text, "System.Int16") != 0;
}

float ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}
double ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

}  // namespace Utils::ReflectUtil
