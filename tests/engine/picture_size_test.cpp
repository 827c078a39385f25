// Picture sizes read from PNG and JPEG headers, without decoding.

#include "engine/io/picture_size.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Signature, then an IHDR chunk whose length 13 covers width, height and the five bytes appended
// last. Nothing follows, not even the checksum, so the reader must manage with the header alone.
Bytes Png(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Numbers go in with the high byte first: 20000 is 0x4E20 and becomes 0, 0, 0x4E, 0x20.
    for (std::uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// SOI, an APP0 segment, fill bytes, then a start of frame with the given marker.
Bytes Jpeg(std::uint8_t frame, std::uint16_t w, std::uint16_t h) {
    // A segment's length counts its own two bytes: 6 is 2 plus the four letters.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F', 0xFF, 0xFF, frame, 0, 11, 8};
    // JPEG stores height before width, unlike PNG; the unequal sizes in the cases would expose a
    // swap.
    b.insert(b.end(), {static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h),
                       static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 1, 1, 0x11, 0});
    return b;
}

TEST(PictureSize, ReadFromPngAndJpegHeaders) {
    const struct {
        Bytes bytes;
        std::uint32_t w, h;
    } cases[] = {{Png(20000, 20000), 20000, 20000},
                 {Png(1, 4096), 1, 4096},
                 {Jpeg(0xC0, 640, 480), 640, 480},
                 {Jpeg(0xC2, 5000, 7), 5000, 7}};
    for (const auto& c : cases) {
        const auto size = engine::ReadPictureSize(c.bytes);
        ASSERT_TRUE(size) << c.w;
        EXPECT_EQ(size->width, c.w);
        EXPECT_EQ(size->height, c.h);
    }
}

// A PNG of colour type `colour`, its header's checksum, then empty chunks of the given types.
Bytes PngWith(std::uint8_t colour, std::initializer_list<const char*> chunks) {
    Bytes b = Png(8, 8);
    b[25] = colour;
    b.insert(b.end(), 4, 0);
    for (const char* type : chunks) {
        b.insert(b.end(), {0, 0, 0, 0});
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), 4, 0);
    }
    return b;
}

// Whether a file can hold a transparent pixel is read before its pixels: only a picture that
// cannot may skip the look at every pixel.
TEST(PictureSize, OpaqueOnlyWhereNoPixelCanBeTransparent) {
    const struct {
        Bytes bytes;
        bool opaque;
        const char* what;
    } cases[] = {{PngWith(2, {"IDAT"}), true, "truecolour"},
                 {PngWith(0, {"IDAT"}), true, "grey"},
                 {PngWith(3, {"PLTE", "IDAT"}), true, "palette"},
                 {PngWith(6, {"IDAT"}), false, "truecolour with alpha"},
                 {PngWith(4, {"IDAT"}), false, "grey with alpha"},
                 {PngWith(3, {"PLTE", "tRNS", "IDAT"}), false, "palette with transparency"},
                 {PngWith(2, {"tRNS", "IDAT"}), false, "truecolour with a transparent colour"},
                 {PngWith(2, {"PLTE"}), false, "cut short before its pixels"},
                 {Jpeg(0xC0, 640, 480), true, "JPEG"}};
    for (const auto& c : cases) {
        const auto size = engine::ReadPictureSize(c.bytes);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->opaque, c.opaque) << c.what;
    }
}

TEST(PictureSize, AbsentForOtherOrCutShortHeaders) {
    Bytes cutPng = Png(10, 10);
    // Twenty bytes end right after the width.
    cutPng.resize(20);
    Bytes cutJpeg = Jpeg(0xC0, 10, 10);
    // Eighteen bytes hold the height but not the width.
    cutJpeg.resize(18);
    Bytes notIhdr = Png(10, 10);
    notIhdr[12] = 'X';
    // 0xC4 marks Huffman tables although its number lies among the frame markers, so it must not
    // be read as a frame.
    const Bytes huffmanOnly = {0xFF, 0xD8, 0xFF, 0xC4, 0, 2, 0xFF, 0xDA, 0, 2};
    // A length of 1 cannot even cover the length field itself.
    const Bytes wrongLength = {0xFF, 0xD8, 0xFF, 0xE0, 0, 1};
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0};
    for (const Bytes& b : {cutPng, cutJpeg, notIhdr, huffmanOnly, wrongLength, gif, Bytes{}})
        EXPECT_FALSE(engine::ReadPictureSize(b));
}

}  // namespace
