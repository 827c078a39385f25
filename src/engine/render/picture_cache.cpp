/*
 * Reads picture files and hands out textures of them, whole or shrunk to the size they are drawn
 * at. Describe records a file's size and opacity once in m_files, and both forms of Get start from
 * that record. Full pixels pass through a single slot, m_decoded, which holds the file decoded
 * last. With a software renderer, scaled copies are kept in m_scaled; Get stamps them with the
 * frame number, and EndFrame, due once a frame, drops those long unused.
 */
#include "engine/render/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/picture_size.h"
#include "engine/io/regular_file.h"
#include "engine/render/row_shrinker.h"
#include "engine/render/shrunk_decode.h"

namespace engine {

namespace {

constexpr std::uint64_t kEvictAfterFrames = 300;
constexpr std::uint64_t kEvictEveryFrames = 60;

// A format without alpha bits is opaque without a look at its pixels. Otherwise the scan stops at
// the first row with a pixel whose alpha is not full: under the mask 0xFF000000, 0x80FFFFFF leaves
// 0x80000000 and fails.
bool IsOpaque(SDL_Surface* surface) {
    const Uint32 alpha = surface->format->Amask;
    if (!alpha) return true;
    sdl::SurfacePtr converted;
    if (surface->format->BytesPerPixel != 4) {  // PNGs with alpha load as 32 bits; others are rare
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return false;
        surface = converted.get();
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        if (!std::all_of(row, row + surface->w, [&](Uint32 p) { return (p & alpha) == alpha; })) return false;
    }
    return true;
}

// `part` of a decoded picture shrunk to `width` x `height` (no larger than it) into `out`.
bool Shrink(SDL_Surface* source, const SDL_Rect& part, int width, int height, Uint32* out, int pitch) {
    // Rows go in from top to bottom, numbered as in the whole picture. Each pointer is to the
    // start of the full row, not to the part's left edge; the shrinker has `part` to find its
    // columns.
    RowShrinker shrinker(*source->format, part, width, height, out, pitch);
    for (int y = part.y; y < part.y + part.h; ++y)
        shrinker.AddRow(y, static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch);
    return shrinker.Done();
}

// The file's bytes, once its header shows a picture of a size we draw; absent, with the reason
// logged, for anything else.
std::optional<std::vector<std::uint8_t>> ReadPicture(const std::string& file) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = ReadRegularFile(file);
    } catch (const FileReadError& e) {
        Log::Error(std::string("cannot read the picture ") + e.what());
        return std::nullopt;
    }
    if (!bytes) {
        Log::Warning("cannot read the picture " + file + ": no such file");
        return std::nullopt;
    }
    // The size is judged from the header, before anything is decoded, so a small file that
    // declares a huge picture costs no memory for its pixels.
    const std::optional<PictureSize> size = ReadPictureSize(*bytes);
    if (!size) {
        Log::Error("cannot read the picture " + file + ": not a PNG or JPEG file");
        return std::nullopt;
    }
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        Log::Error("refused the picture " + file + ": it is " + std::to_string(size->width) + "x" +
                   std::to_string(size->height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   "x" + std::to_string(kMaxPictureSide));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// If SDL cannot describe the renderer, it counts as not software, and pictures are then decoded in
// full and scaled by the renderer as they are drawn.
PictureCache::PictureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Returns a surface the cache owns, good until a call for another file replaces it. `read` passes
// in bytes the caller already holds and saves reading the file again. Null means the file could
// not be read or decoded; nothing is kept then, so a later call tries again.
SDL_Surface* PictureCache::Decoded(const std::string& file, const std::vector<std::uint8_t>* read) {
    if (m_decoded && m_decodedFile == file) return m_decoded.get();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!read && (bytes = ReadPicture(file))) read = &*bytes;
    // The stream uses the bytes in place without copying them, which is enough because decoding
    // ends within this call. The 1 has SDL_image close the stream.
    m_decoded.reset(read ? IMG_Load_RW(SDL_RWFromConstMem(read->data(), static_cast<int>(read->size())), 1)
                         : nullptr);
    if (read && !m_decoded) Log::Warning("cannot read the picture " + file + ": " + IMG_GetError());
    m_decodedFile = file;
    return m_decoded.get();
}

// An unreadable file is recorded as well, with `readable` false, so it is not read and logged
// again on every frame.
PictureCache::File& PictureCache::Describe(const std::string& file) {
    if (auto it = m_files.find(file); it != m_files.end()) return it->second;
    File entry;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPicture(file);
    const std::optional<PictureSize> header = bytes ? ReadPictureSize(*bytes) : std::nullopt;
    // The other renderers need the full pixels for their texture anyway, and a header that does
    // not promise opacity leaves the pixels to be checked, so both cases decode here.
    if (m_software && header && header->opaque) {
        // Its header tells all: it is decoded when drawn, shrunk on the way where it can be.
        entry.readable = true;
        entry.width = static_cast<int>(header->width);
        entry.height = static_cast<int>(header->height);
        entry.opaque = true;
    } else if (SDL_Surface* surface = bytes ? Decoded(file, &*bytes) : nullptr) {
        entry.readable = true;
        entry.width = surface->w;
        entry.height = surface->h;
        entry.opaque = IsOpaque(surface);
    }
    return m_files.emplace(file, std::move(entry)).first->second;
}

SDL_Rect PictureCache::SourceOf(const Picture& picture, const File& file) {
    return picture.wholeImage ? SDL_Rect{0, 0, file.width, file.height}
                              : SDL_Rect{picture.x, picture.y, picture.w, picture.h};
}

std::optional<PictureShape> PictureCache::Shape(const Picture& picture) {
    if (picture.file.empty()) return std::nullopt;  // its file comes with the late files
    const File& file = Describe(picture.file.native());
    if (!file.readable) return std::nullopt;
    return PictureShape{SourceOf(picture, file), file.opaque};
}

// Makes one texture of the whole file on first use and shares it among all pictures cut from that
// file; the source rectangle tells them apart.
std::optional<PictureTexture> PictureCache::Get(const Picture& picture) {
    if (picture.file.empty()) return std::nullopt;
    const std::string& name = picture.file.native();
    File& file = Describe(name);
    if (!file.readable) return std::nullopt;
    if (!file.texture) {
        // The slot may hold another file by now, or nothing if the header was enough for Describe;
        // then the file is read again here.
        SDL_Surface* surface = Decoded(name);
        if (surface) file.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface));
        if (!file.texture) {
            Log::Warning("cannot make a texture of the picture " + name + ": " + SDL_GetError());
            // Marks the file as unreadable, so that later frames do not repeat the failed attempt
            // and its warning.
            file.readable = false;
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(file.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(file.texture.get(), SDL_ScaleModeLinear);
    }
    return PictureTexture{file.texture.get(), file.width, file.height, SourceOf(picture, file), file.opaque};
}

// With a software renderer, keeps a copy at the drawn size so that scaling is done once and not on
// every draw. A 400x300 part drawn at 200x150 gets its own entry; drawn at 400x300 it comes from
// the whole texture. Sizes of zero or less also take that path.
std::optional<PictureTexture> PictureCache::Get(const Picture& picture, int width, int height) {
    if (picture.file.empty()) return std::nullopt;
    const std::string& name = picture.file.native();
    const File& file = Describe(name);
    if (!file.readable) return std::nullopt;
    const SDL_Rect source = SourceOf(picture, file);
    if (!m_software || width <= 0 || height <= 0 || (source.w == width && source.h == height))
        return Get(picture);
    auto it = m_scaled.find(ScaledView{name, source, width, height});
    if (it == m_scaled.end()) {
        // If the whole texture exists already, scaling from it needs no file read or decoding, so
        // the shrinking path is skipped.
        SDL_Texture* made = file.texture ? nullptr : ShrunkTexture(name, source, width, height);
        if (!made) {  // larger than the file, or an unusual pixel format: from the whole picture
            const std::optional<PictureTexture> whole = Get(picture);
            if (!whole) return std::nullopt;
            made = Scale(m_files.find(name)->second, source, width, height);
            // Without a scaled copy the whole texture still serves, and is scaled as it is drawn.
            if (!made) return whole;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        it = m_scaled.emplace(ScaledKey{name, source, width, height}, Scaled{sdl::TexturePtr(made)}).first;
    }
    // Renewed on every use, so a copy still being drawn stays clear of EndFrame's limit.
    it->second.lastUsed = m_frame;
    // The copy holds just the wanted part, so the source rectangle starts at 0,0 and spans the new
    // size.
    return PictureTexture{it->second.texture.get(), width, height, SDL_Rect{0, 0, width, height},
                          file.opaque};
}

// Fills a texture straight from the file's pixels, trying the cheapest source first: the decoded
// slot, then decoding and shrinking in one go, then a full decode. Null sends Get to Scale.
SDL_Texture* PictureCache::ShrunkTexture(const std::string& name, const SDL_Rect& source, int width,
                                         int height) {
    // Handles shrinking alone: a 100x100 part wanted at 200x50 grows in width and is left to
    // Scale.
    if (width > source.w || height > source.h) return nullptr;
    sdl::TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    auto* out = static_cast<Uint32*>(pixels);
    bool shrunk = false;
    if (m_decoded && m_decodedFile == name) {
        shrunk = Shrink(m_decoded.get(), source, width, height, out, pitch);
    } else if (const auto bytes = ReadPicture(name)) {
        shrunk = DecodeShrunk(*bytes, source, width, height, out, pitch);  // no full-size pixels
        if (!shrunk)
            if (SDL_Surface* decoded = Decoded(name, &*bytes))
                shrunk = Shrink(decoded, source, width, height, out, pitch);
    }
    // Unlocked on success and failure alike. A texture that was not filled is then freed by its
    // owner instead of being released to the caller.
    SDL_UnlockTexture(texture.get());
    return shrunk ? texture.release() : nullptr;
}

// Has the renderer draw the part into a new target texture. `file.texture` must exist, which Get
// sees to beforehand.
SDL_Texture* PictureCache::Scale(const File& file, const SDL_Rect& source, int width, int height) {
    sdl::TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) return nullptr;
    // This can run in the middle of a frame, so the target and clip in use are noted here and put
    // back at the end.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_SetRenderTarget(m_renderer, texture.get());
    SDL_SetTextureBlendMode(file.texture.get(), SDL_BLENDMODE_NONE);  // the pixels as they are, alpha too
    // The texture is shared, and a tint or fade left on it by an earlier draw would be baked into
    // the copy.
    SDL_SetTextureColorMod(file.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(file.texture.get(), 255);
    SDL_RenderCopy(m_renderer, file.texture.get(), &source, nullptr);
    SDL_SetTextureBlendMode(file.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, previous);
    // The clip applies to the current target, so it is set again once the previous target is back.
    if (clipped) SDL_RenderSetClipRect(m_renderer, &clip);
    return texture.release();
}

// Looks through the copies once every 60 frames. One last used in frame 10 may go after frame 310,
// and is dropped at the next check, frame 360. Whole textures in m_files are not touched.
void PictureCache::EndFrame() {
    ++m_frame;
    if (m_frame % kEvictEveryFrames != 0) return;
    std::erase_if(m_scaled,
                  [this](const auto& item) { return item.second.lastUsed + kEvictAfterFrames < m_frame; });
}

}  // namespace engine
