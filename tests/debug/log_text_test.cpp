/*
 * Checks the two ways log text is shortened: to a byte limit, and to an estimated width for one
 * row.
 */
#include "debug/log_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CapUtf8, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    // The cat takes three bytes, so a cap of 5 on two cats falls inside the second, and "a" with a
    // cat capped at 2 keeps only the "a".
    const Case cases[] = {
        {"hello", 10, "hello"}, {"hello", 3, "hel"}, {"猫猫", 6, "猫猫"},
        {"猫猫", 5, "猫"},  // the second cat needs three bytes
        {"猫猫", 4, "猫"},      {"a猫", 2, "a"},     {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Debug::CapUtf8(c.text, c.max), c.expected) << c.text << " " << c.max;
}

TEST(RowLine, ShowsTheFirstLineAndMarksWhatIsLeftOut) {
    struct Case {
        std::string text;
        float width;
        std::string expected;
    };
    // Font size 20: ASCII counts 10, other characters 20, the ellipsis 20.
    const Case cases[] = {
        {"short", 100, "short"},
        {"exactly ten", 110, "exactly ten"},
        {"exactly ten!", 110, "exactly t…"},
        {"first\nsecond", 500, "first…"},
        {"trailing newline\n", 500, "trailing newline"},
        {"tab\there", 500, "tab here"},
        {"猫猫猫猫猫", 100, "猫猫猫猫猫"},
        {"猫猫猫猫猫猫", 100, "猫猫猫猫…"},
        {"", 100, ""},
    };
    // "exactly ten!" needs 120 of 110; the ellipsis takes 20, and the 90 left hold nine
    // characters.
    for (const Case& c : cases) EXPECT_EQ(Debug::RowLine(c.text, 20, c.width), c.expected) << c.text;
}

}  // namespace
