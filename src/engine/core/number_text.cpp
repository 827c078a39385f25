#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine::NumberText {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when `text` is all one number of the from_chars general grammar, without inf and nan.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

template <class F, F (*Read)(const char*, char**)>
bool ParseWith(std::string_view text, F& value) {
    if (!IsDecimal(text)) return false;
    const std::string copy(text);  // strtod wants a terminated string
    errno = 0;
    const F read = Read(copy.c_str(), nullptr);
    // Like from_chars: subnormal results are fine, zero or infinity from out of range are not.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return false;
    value = read;
    return true;
}

// Digits and decimal exponent of the shortest scientific form that reads back as `v` (v > 0);
// of those, the one nearest to `v`.
struct Decimal {
    std::string digits;
    int exponent = 0;
};
bool ReadsBack(const Decimal& d, float v) {
    const std::string text =
        d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == v;
}
// `d` with its last digit moved by `step` (±1), or absent when that changes its length.
std::optional<Decimal> Neighbour(const Decimal& d, int step) {
    const unsigned long long n = std::stoull(d.digits) + static_cast<unsigned long long>(step);
    std::string digits = std::to_string(n);
    if (digits.size() != d.digits.size()) return std::nullopt;
    return Decimal{std::move(digits), d.exponent};
}
Decimal ShortestDigits(float v) {
    char buffer[32];
    for (int precision = 0;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(v));
        Decimal d;
        const char* p = buffer;
        for (; *p != 'e'; ++p)
            if (IsDigit(*p)) d.digits += *p;
        d.exponent = std::atoi(p + 1);
        if (ReadsBack(d, v) || precision >= 8) return d;
        // Next to a power of two the rounding interval is lopsided: the correctly rounded digits
        // may miss it while a neighbour of theirs still reads back.
        for (int step : {1, -1})
            if (auto n = Neighbour(d, step); n && ReadsBack(*n, v)) return *n;
    }
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    return out + std::to_string(e);
}

std::string Fixed(const Decimal& d, float v) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        // A whole number prints exactly, not as its shortest digits padded with zeros.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
        return buffer;
    }
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

}  // namespace

bool Parse(std::string_view text, float& value) {
    return ParseWith<float, std::strtof>(text, value);
}
bool Parse(std::string_view text, double& value) {
    return ParseWith<double, std::strtod>(text, value);
}

std::string Shortest(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    const std::string sign = std::signbit(v) ? "-" : "";
    v = std::fabs(v);
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + "0";
    const Decimal d = ShortestDigits(v);
    const std::string fixed = Fixed(d, v);
    const std::string scientific = Scientific(d);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace engine::NumberText
