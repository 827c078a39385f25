/*
 * Holds NumberText to the behaviour of the standard library: each result is set beside what
 * std::from_chars or std::to_chars gives for the same input. The helpers turn a parse into an
 * optional, so whether a text is accepted and what value it gives are compared in one equality.
 * One test reads a hand-picked list of texts as float and as double. The other writes floats,
 * compares the texts, and reads the finite ones back to the same bits.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// What the callers take from from_chars: the whole text read as a finite number, else nothing.
template <class F>
std::optional<F> ByCharconv(const std::string& text) {
    F value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "1.5x"
    // gives 1.5 with end at the x; comparing end with the end of the text refuses it. It also
    // accepts "inf" and "nan", which isfinite then turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
template <class F>
std::optional<F> ByNumberText(const std::string& text) {
    F value{};
    if (!engine::NumberText::Parse(text, value)) return std::nullopt;
    return value;
}
std::string ShortestByCharconv(float v) {
    char buffer[64];
    // Without a format argument to_chars picks the shortest text that reads back to the same
    // float. It writes no terminating zero, so the string is built from the range up to end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

}  // namespace

TEST(NumberText, ReadsTextAsCharconvDoes) {
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1.",
                                            ".5",
                                            "-.5",
                                            "1e5",
                                            "1E-3",
                                            "00012",
                                            "3.4028235e38",
                                            "3.4028236e38",
                                            "1e39",
                                            "1e-40",
                                            "1e-45",
                                            "7e-46",
                                            "1e-50",
                                            "-1e-50",
                                            "0e999",
                                            "1e400",
                                            "2.2250738585072014e-308",
                                            "",
                                            "-",
                                            ".",
                                            "  1",
                                            "1 ",
                                            "+1",
                                            "0x10",
                                            "1e",
                                            "1e+",
                                            "1.5x",
                                            "inf",
                                            "nan",
                                            "-inf",
                                            "1..2",
                                            "e5",
                                            "1e5.0",
                                            "١"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("'" + text + "'");
        // The two types can differ on one text: "1e39" is too large for a float but an ordinary
        // double.
        const auto f = ByCharconv<float>(text);
        const auto d = ByCharconv<double>(text);
        // Two empty optionals are equal, so refusing together passes. Zero and minus zero also
        // compare equal here; the memcmp in the round trip test tells them apart.
        EXPECT_EQ(ByNumberText<float>(text), f);
        EXPECT_EQ(ByNumberText<double>(text), d);
    }
}

TEST(NumberText, WritesAndReadsBackEveryKindOfFloatAsCharconvDoes) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.5f,
                                 81.0f,
                                 100.0f,
                                 1e-5f,
                                 1e-4f,
                                 1e10f,
                                 123456792.0f,
                                 16777216.0f,
                                 3.2e7f,
                                 INFINITY,
                                 -INFINITY,
                                 NAN,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min()};
    // At a normal power of two the float below is half as far away as the one above: next to
    // 16777216 the gaps are 1 and 2.
    for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));  // lopsided rounding intervals
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (float v : values) {
        const std::string expected = ShortestByCharconv(v);
        ASSERT_EQ(engine::NumberText::Shortest(v), expected) << std::hexfloat << v;
        // Infinities and NaN are only compared as text, since the readers give nothing for them.
        if (std::isfinite(v)) {
            const auto back = ByNumberText<float>(expected);
            ASSERT_TRUE(back && std::memcmp(&*back, &v, sizeof v) == 0) << expected;
        }
    }
}
