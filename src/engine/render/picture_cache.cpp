#include "engine/render/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/picture_size.h"
#include "engine/io/regular_file.h"

namespace engine {

namespace {

constexpr std::uint64_t kEvictAfterFrames = 300;
constexpr std::uint64_t kEvictEveryFrames = 60;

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

PictureCache::PictureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

const PictureCache::File& PictureCache::Load(const std::string& file) {
    if (auto it = m_files.find(file); it != m_files.end()) return it->second;
    File entry;
    std::optional<std::vector<std::uint8_t>> bytes = ReadPicture(file);
    sdl::SurfacePtr surface(
        bytes ? IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr);
    if (bytes && !surface) Log::Warning("cannot read the picture " + file + ": " + IMG_GetError());
    if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!entry.texture) {
            Log::Warning("cannot make a texture of the picture " + file + ": " + SDL_GetError());
        } else {
            entry.width = surface->w;
            entry.height = surface->h;
            entry.opaque = IsOpaque(surface.get());
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
    }
    return m_files.emplace(file, std::move(entry)).first->second;
}

std::optional<PictureTexture> PictureCache::Get(const Picture& picture) {
    const File& file = Load(picture.file.native());
    if (!file.texture) return std::nullopt;
    const SDL_Rect source = picture.wholeImage ? SDL_Rect{0, 0, file.width, file.height}
                                               : SDL_Rect{picture.x, picture.y, picture.w, picture.h};
    return PictureTexture{file.texture.get(), file.width, file.height, source, file.opaque};
}

std::optional<PictureTexture> PictureCache::Get(const Picture& picture, int width, int height) {
    std::optional<PictureTexture> whole = Get(picture);
    if (!whole || !m_software || width <= 0 || height <= 0 ||
        (whole->source.w == width && whole->source.h == height))
        return whole;
    const std::string& name = picture.file.native();
    auto it = m_scaled.find(ScaledView{name, whole->source, width, height});
    if (it == m_scaled.end()) {
        SDL_Texture* made = Scale(m_files.find(name)->second, whole->source, width, height);
        if (!made) return whole;
        it = m_scaled.emplace(ScaledKey{name, whole->source, width, height}, Scaled{sdl::TexturePtr(made)})
                 .first;
    }
    it->second.lastUsed = m_frame;
    return PictureTexture{it->second.texture.get(), width, height, SDL_Rect{0, 0, width, height},
                          whole->opaque};
}

SDL_Texture* PictureCache::Scale(const File& file, const SDL_Rect& source, int width, int height) {
    sdl::TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_SetRenderTarget(m_renderer, texture.get());
    SDL_SetTextureBlendMode(file.texture.get(), SDL_BLENDMODE_NONE);  // the pixels as they are, alpha too
    SDL_SetTextureColorMod(file.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(file.texture.get(), 255);
    SDL_RenderCopy(m_renderer, file.texture.get(), &source, nullptr);
    SDL_SetTextureBlendMode(file.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, previous);
    if (clipped) SDL_RenderSetClipRect(m_renderer, &clip);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture.release();
}

void PictureCache::EndFrame() {
    ++m_frame;
    if (m_frame % kEvictEveryFrames != 0) return;
    std::erase_if(m_scaled,
                  [this](const auto& item) { return item.second.lastUsed + kEvictAfterFrames < m_frame; });
}

}  // namespace engine
