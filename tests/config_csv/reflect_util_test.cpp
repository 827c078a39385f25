/*
 * Checks how CSV text becomes a typed property value. Sample lists its members through Properties,
 * PropertiesOf hands them back as descriptors, and PiSetValue converts a text and stores it in the
 * member that a descriptor points to. The conversion rule is chosen by the type name of the
 * descriptor, so the tests cover the names, the rule for each name and the resulting values.
 * SetAndShow joins these steps and turns the outcome into a string, which lets one table hold
 * values of different types as well as failures.
 */
#include "config/csv/reflect_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "config/csv/property_list.h"

namespace ReflectUtil = Utils::ReflectUtil;
using ReflectUtil::ValueRule;
using Utils::PropertiesOf;
using Utils::PropertyList;

namespace {

// Holds one member for each type name under test, including two optionals.
struct Sample {
    bool flag = false;
    std::int16_t small = 0;
    std::int32_t number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    std::optional<std::int32_t> maybe;
    std::optional<bool> maybeFlag;

    // The order of these calls is the order in which PropertiesOf yields the members, and one test
    // compares it exactly. The names are the keys that SetAndShow looks up.
    static void Properties(PropertyList<Sample>& p) {
        p.Add("flag", &Sample::flag)
            .Add("small", &Sample::small)
            .Add("number", &Sample::number)
            .Add("big", &Sample::big)
            .Add("ratio", &Sample::ratio)
            .Add("precise", &Sample::precise)
            .Add("label", &Sample::label)
            .Add("maybe", &Sample::maybe)
            .Add("maybeFlag", &Sample::maybeFlag);
    }
};

template <class V>
std::string Show(const V& v) {
    // A stream would print a bool as 1 or 0, so it is spelled out. Strings get quotes so that an
    // empty one shows as '' in a failure message.
    if constexpr (std::is_same_v<V, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_same_v<V, std::string>) {
        return "'" + v + "'";
    } else {
        std::ostringstream out;
        out << v;
        return out.str();
    }
}
// Chosen over the general template for optionals because it is more specialised. It keeps "absent"
// apart from a stored 0.
template <class V>
std::string Show(const std::optional<V>& v) {
    return v ? Show(*v) : "absent";
}

// The property after setting it from `text`, or "fails".
std::string SetAndShow(const char* property, const char* text) {
    for (const auto& pi : PropertiesOf<Sample>()) {
        if (pi.Name() != property) continue;
        // A fresh object for each call keeps a value from one case out of the next.
        Sample sample;
        try {
            // Only a format error counts as "fails"; another exception escapes and fails the test.
            ReflectUtil::PiSetValue(text, pi, sample);
        } catch (const Utils::ValueFormatError&) {
            return "fails";
        }
        // Field() is a variant of member pointers, so the visitor reads the member with its real
        // type and picks the matching Show.
        return std::visit([&](auto member) { return Show(sample.*member); }, pi.Field());
    }
    return "no such property";
}

TEST(CsvValues, EachPropertyTypeReadsTextByTheRuleOfItsTypeName) {
    struct Case {
        const char* property;
        const char* text;
        const char* expected;
    };
    // The limits sit on both sides of the range: 2147483647 fits 32 bits and one more fails, while
    // 1e39 exceeds the largest float, about 3.4e38. Empty text gives "maybe" a stored 0, not an
    // absent value.
    const Case cases[] = {
        {"flag", "", "fails"},
        {"flag", "0", "false"},
        {"flag", "1", "true"},
        {"flag", "-3", "true"},
        {"flag", "true", "fails"},
        {"flag", "40000", "fails"},  // read as a 16-bit integer
        {"small", "-32768", "-32768"},
        {"small", "32768", "fails"},
        {"number", "", "0"},
        {"number", "42", "42"},
        {"number", "-7", "-7"},
        {"number", "+5", "5"},
        {"number", "2147483647", "2147483647"},
        {"number", "2147483648", "fails"},
        {"number", "4x", "fails"},
        {"number", " 4", "fails"},
        {"number", "4.0", "fails"},
        {"number", "-", "fails"},
        {"number", "+-1", "fails"},
        {"big", "9000000000", "9000000000"},
        {"ratio", "", "0"},
        {"ratio", "1.5", "1.5"},
        {"ratio", "-2e3", "-2000"},
        {"ratio", "+.5", "0.5"},
        {"ratio", "abc", "fails"},
        {"ratio", "inf", "fails"},
        {"ratio", "nan", "fails"},
        {"ratio", "1e39", "fails"},
        {"precise", "", "fails"},  // a double has no rule for empty text: it must convert
        {"precise", "2.25", "2.25"},
        {"label", "", "''"},
        {"label", "a, \"b\"", "'a, \"b\"'"},
        {"maybe", "", "0"},
        {"maybe", "9", "9"},
        {"maybe", "x", "fails"},
        {"maybeFlag", "", "fails"},
        {"maybeFlag", "0", "false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetAndShow(c.property, c.text), c.expected) << c.property << " <- '" << c.text << "'";
}

TEST(CsvValues, PropertiesKeepTheirDeclarationOrderAndTypeNames) {
    std::vector<std::string> seen;
    for (const auto& pi : PropertiesOf<Sample>()) seen.push_back(pi.Name() + " " + pi.TypeName());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"flag System.Boolean", "small System.Int16", "number System.Int32",
                                        "big System.Int64", "ratio System.Single", "precise System.Double",
                                        "label System.String", "maybe System.Nullable`1[System.Int32]",
                                        "maybeFlag System.Nullable`1[System.Boolean]"}));
}

TEST(CsvValues, TheRuleFollowsTheTypeName) {
    // A nullable name takes the rule of the type it wraps. Single and Double differ, which is why
    // empty text gives 0 for "ratio" but fails for "precise".
    const std::pair<const char*, ValueRule> cases[] = {
        {"System.Boolean", ValueRule::Boolean}, {"System.Nullable`1[System.Boolean]", ValueRule::Boolean},
        {"System.Int32", ValueRule::Integer},   {"System.UInt64", ValueRule::Integer},
        {"System.Single", ValueRule::Float},    {"System.Nullable`1[System.Single]", ValueRule::Float},
        {"System.Double", ValueRule::Direct},   {"System.String", ValueRule::Direct},
    };
    for (const auto& [name, rule] : cases) EXPECT_EQ(ReflectUtil::RuleFor(name), rule) << name;
}

}  // namespace
