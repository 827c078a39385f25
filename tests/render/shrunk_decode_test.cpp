// A picture shrunk while it is decoded row by row is the picture shrunk after decoding it whole,
// pixel for pixel; what the row reader cannot take is refused, for the whole decode to handle.

#include "engine/render/shrunk_decode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/io/png_encoder.h"
#include "engine/render/row_shrinker.h"
#include "engine/render/sdl_handles.h"

namespace {

using engine::sdl::SurfacePtr;
using Pixels = std::vector<Uint32>;

// Colours and alphas that change from pixel to pixel, so every average is told apart.
SurfacePtr Pattern(Uint32 format, int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The cast keeps the low byte: at x = 10, y = 3 the sum 403 xor 30 is 397, stored as
            // 141.
            const auto v = static_cast<Uint8>((x * 37 + y * 11) ^ (x * y));
            // Alpha runs from 255 down to 56, so no pixel is fully transparent and its colour
            // always counts. A format without an alpha channel ignores it.
            const Uint32 pixel =
                SDL_MapRGBA(s->format, v, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 3),
                            static_cast<Uint8>(255 - (x + y) % 200));
            // SDL gives the pitch in bytes, hence the division by 4 to step whole rows of Uint32;
            // a row may be wider than w pixels.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel;
        }
    return s;
}

SurfacePtr Whole(const std::vector<std::uint8_t>& png) {
    // The final 1 has SDL_image close the stream, even when loading fails; a failure comes back as
    // an empty pointer.
    return SurfacePtr(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
}

Pixels ShrunkFromWhole(SDL_Surface* whole, const SDL_Rect& part, int w, int h) {
    Pixels out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    engine::RowShrinker shrinker(*whole->format, part, w, h, out.data(), w * 4);
    // Rows go in from the top with their index, including those above and below the part.
    for (int y = 0; y < whole->h; ++y)
        shrinker.AddRow(y, static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch);
    EXPECT_TRUE(shrinker.Done());
    return out;
}

// Absent when DecodeShrunk refuses.
std::optional<Pixels> Decoded(const std::vector<std::uint8_t>& png, const SDL_Rect& part, int w, int h) {
    Pixels out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // A refusal discards the buffer, so rows written before the failure never reach a comparison.
    if (!engine::DecodeShrunk(png, part, w, h, out.data(), w * 4)) return std::nullopt;
    return out;
}

TEST(ShrunkDecode, GivesThePixelsOfTheWholePictureShrunk) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        const SurfacePtr pattern = Pattern(format, 301, 203);
        const auto png = engine::EncodePng(pattern.get());
        ASSERT_TRUE(png);
        const SurfacePtr whole = Whole(*png);
        ASSERT_TRUE(whole);
        // Ratios that are not whole (301 to 150), an offset part, no shrinking, a part touching
        // the far corner (100 + 201 = 301) averaged into one pixel, and sides shrunk very
        // unequally.
        const struct {
            SDL_Rect part;
            int w, h;
        } cases[] = {{{0, 0, 301, 203}, 150, 101},
                     {{13, 7, 200, 150}, 67, 50},
                     {{0, 0, 301, 203}, 301, 203},
                     {{100, 100, 201, 103}, 1, 1},
                     {{0, 0, 301, 203}, 300, 2}};
        for (const auto& c : cases) {
            const std::optional<Pixels> shrunk = Decoded(*png, c.part, c.w, c.h);
            ASSERT_TRUE(shrunk) << c.w << "x" << c.h;
            // Both sides must match exactly, with no tolerance for rounding.
            EXPECT_EQ(*shrunk, ShrunkFromWhole(whole.get(), c.part, c.w, c.h))
                << format << ": " << c.w << "x" << c.h;
        }
    }
}

TEST(ShrunkDecode, RefusesWhatTheRowReaderCannotTake) {
    const SurfacePtr pattern = Pattern(SDL_PIXELFORMAT_RGB888, 64, 64);
    const std::vector<std::uint8_t> png = *engine::EncodePng(pattern.get());
    // Half the file still starts as a valid PNG, so the refusal has to come from running out of
    // data.
    const std::vector<std::uint8_t> cut(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::vector<std::uint8_t> notPng = {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xD9};
    EXPECT_FALSE(Decoded(cut, {0, 0, 64, 64}, 32, 32)) << "cut short";
    EXPECT_FALSE(Decoded(notPng, {0, 0, 1, 1}, 1, 1)) << "not a PNG";
    // One column too many: 65 on a picture 64 wide.
    EXPECT_FALSE(Decoded(png, {0, 0, 65, 64}, 32, 32)) << "a part beyond the picture";
    EXPECT_FALSE(Decoded(png, {0, 0, 64, 64}, 65, 32)) << "larger than the part";
}

}  // namespace
