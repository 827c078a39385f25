#pragma once
// Floating-point numbers to and from decimal text, exactly as std::from_chars and std::to_chars
// do it, on every toolchain: the web build's C++ library has neither for floating point, so
// both are built here on the C library. Locale-independent as long as nobody calls setlocale.

#include <string>
#include <string_view>

namespace engine::NumberText {

// The whole of `text` as a finite decimal number: an optional '-', digits with an optional point,
// an optional exponent. No blanks, no '+', no hexadecimal, no "inf" or "nan". False for anything
// else and when out of range (overflow, or a non-zero number that rounds to zero), as
// from_chars reports; `value` is then unchanged.
bool Parse(std::string_view text, float& value);
bool Parse(std::string_view text, double& value);

// The shortest text that reads back as `v`, in fixed or scientific notation, whichever is
// shorter (fixed on a tie): to_chars(v) without a format.
std::string Shortest(float v);

}  // namespace engine::NumberText
