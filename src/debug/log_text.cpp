/*
 * Cuts text at UTF-8 character boundaries, by byte count in CapUtf8 and by estimated width in
 * RowLine. Both detect boundaries by looking for continuation bytes and do not otherwise validate
 * the text.
 */
#include "debug/log_text.h"

namespace Debug {
namespace {

constexpr std::string_view kEllipsis = "…";

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character starting at `text[at]`, never past the end.
std::size_t CharLength(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && IsContinuation(static_cast<unsigned char>(text[at + n]))) ++n;
    return n;
}

}  // namespace

std::string CapUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The text is longer than `maxBytes` here, so text[cut] is in range. "aé" is 3 bytes; capped
    // at 2, the cut lands inside "é" and steps back to 1, leaving "a".
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return std::string(text.substr(0, cut));
}

std::string RowLine(std::string_view text, int fontSize, float width) {
    const std::size_t newline = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, newline);
    const float em = static_cast<float>(fontSize > 0 ? fontSize : 1);
    auto widthAt = [&](std::size_t at, std::size_t& n) {
        n = CharLength(line, at);
        return n == 1 ? em / 2 : em;
    };

    float total = 0;
    for (std::size_t at = 0, n = 0; at < line.size(); at += n) total += widthAt(at, n);
    // Trailing blank lines do not count as more text, so "done\n" gets no ellipsis.
    const bool moreLines = newline != std::string_view::npos &&
                           text.find_first_not_of("\r\n \t", newline) != std::string_view::npos;
    const bool shortened = moreLines || total > width;
    // At font size 20 and width 100, eleven ASCII characters measure 110, so room drops to 80:
    // eight characters, then the ellipsis.
    const float room = shortened ? width - em : width;  // the ellipsis takes about an em

    std::string out;
    out.reserve(line.size() + kEllipsis.size());
    float used = 0;
    for (std::size_t at = 0, n = 0; at < line.size(); at += n) {
        const float w = widthAt(at, n);
        if (used + w > room) break;
        used += w;
        if (line[at] == '\t')
            out += ' ';
        else
            out.append(line, at, n);
    }
    if (shortened) out += kEllipsis;
    return out;
}

}  // namespace Debug
