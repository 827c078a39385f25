// libpng's row reader: one row of RGBA at a time, summed into the shrinker and forgotten.

#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/row_shrinker.h"
#include "engine/render/shrunk_decode.h"

namespace engine {

namespace {

struct Input {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void Read(png_structp png, png_bytep out, png_size_t count) {
    auto* in = static_cast<Input*>(png_get_io_ptr(png));
    if (in->bytes.size() - in->at < count) png_error(png, "cut short");
    std::memcpy(out, in->bytes.data() + in->at, count);
    in->at += count;
}

// A damaged file is the caller's to report, once, when it decodes the file whole.
void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void Ignore(png_structp, png_const_charp) {}

struct Reader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct FormatFree {
    void operator()(SDL_PixelFormat* f) const { SDL_FreeFormat(f); }
};

}  // namespace

bool DecodeShrunk(std::span<const std::uint8_t> file, const SDL_Rect& part, int width, int height,
                  Uint32* out, int pitch) {
    const std::unique_ptr<SDL_PixelFormat, FormatFree> rgba(SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32));
    Reader reader;
    if (!rgba || !reader.info) return false;
    Input input{file};
    std::vector<std::uint8_t> row;
    std::unique_ptr<RowShrinker> shrinker;
    // Everything with a destructor exists before this point: a failure jumps back here.
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &input, Read);
    png_read_info(reader.png, reader.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(reader.png, reader.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || part.x < 0 || part.y < 0 ||
        part.x + part.w > static_cast<int>(w) || part.y + part.h > static_cast<int>(h))
        return false;
    png_set_expand(reader.png);  // palette and low-depth grey to 8 bits a channel, tRNS to alpha
    png_set_strip_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_filler(reader.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(reader.png, reader.info);
    if (png_get_rowbytes(reader.png, reader.info) != static_cast<png_size_t>(w) * 4) return false;
    row.resize(static_cast<std::size_t>(w) * 4);
    shrinker = std::make_unique<RowShrinker>(*rgba, part, width, height, out, pitch);
    for (int y = 0; y < part.y + part.h; ++y) {
        png_read_row(reader.png, row.data(), nullptr);
        shrinker->AddRow(y, row.data());
    }
    return shrinker->Done();
}

}  // namespace engine
