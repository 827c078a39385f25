/*
 * Checks Trim and ParseInt on literal texts, where an empty optional means that ParseInt refused
 * the text.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Text, TrimTakesBlanksFromBothEndsOnly) {
    // The blank between a and b has to stay.
    EXPECT_EQ(engine::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(engine::Trim("a"), "a");
    EXPECT_EQ(engine::Trim(" \r\n\t"), "");
    EXPECT_EQ(engine::Trim(""), "");
}

TEST(Text, ParseIntTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // 2147483647 is the largest int; one more must be refused, not wrapped or clamped.
    for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{"-7", -7}, Case{"2147483647", 2147483647},
                          Case{"2147483648", std::nullopt}, Case{"", std::nullopt}, Case{"+1", std::nullopt},
                          Case{" 1", std::nullopt}, Case{"1 ", std::nullopt}, Case{"1.5", std::nullopt},
                          Case{"0x10", std::nullopt}, Case{"-", std::nullopt}})
        EXPECT_EQ(engine::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, ParseIntKeepsToTheRangeOfItsType) {
    EXPECT_EQ(engine::ParseInt<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    // A minus sign is refused for an unsigned type; wrapping would give the maximum accepted
    // above.
    EXPECT_EQ(engine::ParseInt<std::uint64_t>("-1"), std::nullopt);
    // The lowest value has no positive counterpart in its type, so a parser that negates at the
    // end could fail on it.
    EXPECT_EQ(engine::ParseInt<std::int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(engine::ParseInt<std::int32_t>("-2147483649"), std::nullopt);
}

}  // namespace
