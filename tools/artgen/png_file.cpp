/*
 * Copies a float canvas into an SDL surface of 8-bit channels, makes the target folder and lets
 * SDL_image encode the file. Each step that fails throws an ArtError, and the surface is freed on
 * every way out.
 */
#include "png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "art_error.h"

namespace artgen {
namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps
// the result within 0 to 255.
std::uint8_t Quantise(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void SavePng(const Canvas& canvas, const std::filesystem::path& file, bool opaque) {
    const int w = canvas.Width(), h = canvas.Height();
    const auto format = opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, opaque ? 24 : 32, format), &SDL_FreeSurface);
    if (!surface) throw ArtError(file.string() + ": cannot make a surface: " + SDL_GetError());

    const int channels = opaque ? 3 : 4;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by `pitch`, which may exceed `w * channels` because SDL can pad them.
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Color c = canvas.At(x, y);
            std::uint8_t* px = row + x * channels;
            px[0] = Quantise(c.r);
            px[1] = Quantise(c.g);
            px[2] = Quantise(c.b);
            if (!opaque) px[3] = Quantise(c.a);
        }
    }

    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw ArtError(file.parent_path().string() + ": cannot create the folder: " + error.message());
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw ArtError(file.string() + ": cannot write the picture: " + IMG_GetError());
    }
}

}  // namespace artgen
