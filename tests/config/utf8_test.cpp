// Lossy UTF-8 decoding of table strings: well-formed text passes unchanged, each maximal
// ill-formed subsequence becomes exactly one U+FFFD.

#include "config/utf8.h"

#include <gtest/gtest.h>

namespace config_test {
namespace {

struct DecodeCase {
    std::string input;
    std::string expected;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.input);
}

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReplacesMaximalSubparts) {
    const auto& [input, expected] = GetParam();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    EXPECT_EQ(Config::DecodeUtf8Lossy({bytes, input.size()}), expected);
    EXPECT_EQ(Config::IsValidUtf8(input), input == expected);
}

const std::string R = "\uFFFD";

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(DecodeCase{"", ""}, DecodeCase{"plain", "plain"},
                                           DecodeCase{"橘猫🐱", "橘猫🐱"},
                                           DecodeCase{"\xEF\xBF\xBD", R},        // U+FFFD itself is fine
                                           DecodeCase{"a\x80z", "a" + R + "z"},  // lone continuation
                                           DecodeCase{"\xC0\xAF", R + R},        // overlong lead, never valid
                                           DecodeCase{"\xE0\x80\xAF", R + R + R},  // overlong three-byte form
                                           DecodeCase{"\xED\xA0\x80", R + R + R},  // surrogate
                                           DecodeCase{"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
                                           DecodeCase{"\xF5", R},
                                           DecodeCase{"\xFF\xFE", R + R},     // bytes that never occur
                                           DecodeCase{"\xE6\xA9", R},         // cut-off sequence: one
                                           DecodeCase{"\xE6\xA9z", R + "z"},  // interrupted sequence
                                           DecodeCase{"\xF0\x9F\x90", R},     // cut-off four-byte
                                           DecodeCase{"\xF0\x9F\x90\xB1\xF0\x9F", "🐱" + R}));

}  // namespace
}  // namespace config_test
