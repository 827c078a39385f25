#pragma once
// Shaping log texts for the log window: a byte cap that keeps UTF-8 whole, and the one line a
// row shows. Pure text work; knows nothing of widgets or fonts beyond a width estimate.

#include <cstddef>
#include <string>
#include <string_view>

namespace Debug {

// At most `maxBytes` bytes of `text`, cut before a character that would not fit whole.
std::string CapUtf8(std::string_view text, std::size_t maxBytes);

// The first line of `text`, tabs as spaces, ending in "…" when it was longer than that or wider
// than `width` at `fontSize`. Width is estimated: ASCII half an em, anything else a whole em.
std::string RowLine(std::string_view text, int fontSize, float width);

}  // namespace Debug
