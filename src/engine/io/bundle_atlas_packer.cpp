/*
 * Turns a folder of .png files into the bytes of one sprite atlas. PackSpriteAtlas sorts the
 * files, loads each into a Piece as RGBA pixels and hands the pieces to Place, which writes a
 * position into each and returns the atlas size. The pixels are then copied to those positions on
 * one surface, whose PNG goes with the sprite rectangles to EncodeSpriteAtlas. Loading has to come
 * before placing, because Place reads the surface sizes.
 */
#include "engine/io/bundle_atlas_packer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/bundle_assets.h"
#include "engine/io/bundle_error.h"
#include "engine/io/bundle_writer.h"
#include "engine/io/file_stream.h"
#include "engine/io/picture_size.h"
#include "engine/io/png_encoder.h"

namespace engine {
namespace {

// Pixels left free at the atlas edges and between neighbours; two adjacent sprites share one
// gutter.
constexpr int kGutter = 2;
constexpr int kMaxSide = static_cast<int>(kMaxPictureSide);

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Piece {
    std::string name;
    SurfacePtr surface;
    int x = 0, y = 0;
};

SurfacePtr LoadRgba(const std::filesystem::path& file) {
    std::optional<RegularFile> opened;
    try {
        opened = OpenRegularFile(file);
    } catch (const FileReadError& e) {
        throw BundleError(e.what());
    }
    if (!opened) throw BundleError(file.string() + ": cannot read the picture: no such file");
    SDL_RWops* stream = StreamOf(std::move(*opened));
    // The 1 makes IMG_Load_RW close the stream, on failure too, so nothing here has to free it.
    SurfacePtr loaded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!loaded) throw BundleError(file.string() + ": cannot read the picture: " + IMG_GetError());
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw BundleError(file.string() + ": cannot convert the picture: " + SDL_GetError());
    return rgba;
}

// Shelf packing, tallest first; the width is the smallest power of two that keeps the atlas
// roughly square.
std::pair<int, int> Place(std::vector<Piece>& pieces) {
    // Sorting pointers leaves `pieces` in file name order, which is the order the sprites are
    // listed in later.
    std::vector<Piece*> order;
    long long area = 0;
    int widest = 0;
    for (Piece& p : pieces) {
        order.push_back(&p);
        area += static_cast<long long>(p.surface->w + kGutter) * (p.surface->h + kGutter);
        widest = std::max(widest, p.surface->w + 2 * kGutter);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Piece* a, Piece* b) { return a->surface->h > b->surface->h; });
    // One 100x50 sprite gives widest 104 and area 102 * 52 = 5304, so the width doubles up to 128
    // and the height is 2 + 50 + 2 = 54. A second one does not fit beside it (104 + 100 + 2 > 128)
    // and starts a row at y = 54, for a height of 106.
    int width = 1;
    while (width < widest || static_cast<long long>(width) * width < area) width *= 2;
    int x = kGutter, y = kGutter, rowHeight = 0;
    for (Piece* p : order) {
        // The width is at least `widest`, so a sprite fits at the start of a row and the first one
        // never wraps.
        if (x + p->surface->w + kGutter > width) {
            x = kGutter;
            y += rowHeight + kGutter;
            rowHeight = 0;
        }
        p->x = x;
        p->y = y;
        x += p->surface->w + kGutter;
        rowHeight = std::max(rowHeight, p->surface->h);
    }
    return {width, y + rowHeight + kGutter};
}

std::vector<std::uint8_t> EncodeAtlasPng(SDL_Surface* surface, const std::filesystem::path& folder) {
    std::optional<std::vector<std::uint8_t>> png = EncodePng(surface);
    if (!png) throw BundleError(folder.string() + ": cannot encode the atlas picture: " + IMG_GetError());
    return std::move(*png);
}

}  // namespace

std::vector<std::uint8_t> PackSpriteAtlas(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    if (ec) throw BundleError(folder.string() + ": cannot list the folder: " + ec.message());
    if (files.empty()) throw BundleError(folder.string() + ": a sprite atlas folder needs at least one .png");
    // Directory order is unspecified; sorting gives the same files the same layout.
    std::sort(files.begin(), files.end());

    std::vector<Piece> pieces;
    for (const auto& file : files) pieces.push_back({file.stem().string(), LoadRgba(file)});
    const auto [width, height] = Place(pieces);
    if (width > kMaxSide || height > kMaxSide)
        throw BundleError(folder.string() + ": the sprites do not fit in a " + std::to_string(kMaxSide) +
                          " square atlas");

    SurfacePtr atlas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!atlas) throw BundleError(folder.string() + ": cannot make the atlas picture: " + SDL_GetError());
    SDL_FillRect(atlas.get(), nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
    std::vector<AtlasSprite> sprites;
    for (Piece& p : pieces) {
        // With blending on, SDL would scale the colours of half-transparent pixels by their alpha;
        // off, all four channels are copied unchanged.
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect to{p.x, p.y, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface.get(), nullptr, atlas.get(), &to);
        sprites.push_back({p.name, p.x, p.y, p.surface->w, p.surface->h});
    }
    const std::vector<std::uint8_t> png = EncodeAtlasPng(atlas.get(), folder);
    return EncodeSpriteAtlas(width, height, sprites, png);
}

}  // namespace engine
