#pragma once
// Textures of pictures, loaded through SDL2_image once per file and kept for the renderer's
// life. A file that cannot be read, or whose header states a picture larger than
// kMaxPictureSide on a side, is logged once and then drawn as nothing. On the software
// renderer a picture drawn at another size is scaled once into a texture of that size and kept
// while it is used, since scaling and filtering every frame is its slowest operation. Internal
// to engine/render.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/io/resources.h"
#include "engine/render/sdl_handles.h"

namespace engine {

struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the whole texture
    SDL_Rect source{};          // the picture's part of it
    bool opaque = false;        // no pixel of the file is transparent
};

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer);

    // Absent when the file cannot be read.
    std::optional<PictureTexture> Get(const Picture& picture);
    // The same, ready to be drawn at `width` x `height` pixels.
    std::optional<PictureTexture> Get(const Picture& picture, int width, int height);
    // Call once per frame drawn.
    void EndFrame();

private:
    struct File {
        sdl::TexturePtr texture;
        int width = 0, height = 0;
        bool opaque = false;
    };
    struct ScaledKey {
        std::string file;
        SDL_Rect source;
        int width, height;
    };
    struct ScaledView {
        std::string_view file;
        SDL_Rect source;
        int width, height;
    };
    struct Scaled {
        sdl::TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    struct ScaledLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
        template <class K>
        static auto Tie(const K& k) {
            return std::make_tuple(k.width, k.height, k.source.x, k.source.y, k.source.w, k.source.h,
                                   std::string_view(k.file));
        }
    };
    const File& Load(const std::string& file);
    SDL_Texture* Scale(const File& file, const SDL_Rect& source, int width, int height);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    std::unordered_map<std::string, File> m_files;
    std::map<ScaledKey, Scaled, ScaledLess> m_scaled;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
