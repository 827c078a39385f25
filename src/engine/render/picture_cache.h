#pragma once
// Textures of pictures, read through SDL2_image and kept for the renderer's life. A file that
// cannot be read, or whose header states a picture larger than kMaxPictureSide on a side, is
// logged once and then drawn as nothing; so is a picture whose file is still to come (it has
// none yet), without a line. On the software renderer a picture drawn at another
// size is kept only at that size: shrunk straight from the decoded file into a texture of the
// size it is drawn at, so a full-screen background costs its drawn pixels and no full-size copy
// (scaling every frame would be that renderer's slowest operation); an opaque file is shrunk
// while it is decoded (shrunk_decode.h), so even its full-size pixels never exist at once. The
// full picture is made only when something draws it whole (rounded corners, figures, other
// renderers). Internal to engine/render.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/sdl_handles.h"

namespace engine {

struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the whole texture
    SDL_Rect source{};          // the picture's part of it
    bool opaque = false;        // no pixel of the file is transparent
};

// What a picture is, without its pixels.
struct PictureShape {
    SDL_Rect source{};  // its part of the file
    bool opaque = false;
};

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer);

    // Absent when the file cannot be read.
    std::optional<PictureShape> Shape(const Picture& picture);
    std::optional<PictureTexture> Get(const Picture& picture);
    // The same, ready to be drawn at `width` x `height` pixels.
    std::optional<PictureTexture> Get(const Picture& picture, int width, int height);
    // Call once per frame that drew the scene's still part.
    void EndFrame();
    // Call at the end of every frame drawn: lets go of the file decoded last.
    void EndDraw() { m_decoded.reset(); }

private:
    struct File {
        bool readable = false;
        int width = 0, height = 0;
        bool opaque = false;
        sdl::TexturePtr texture;  // the whole picture, once something draws it whole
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
    // The file's facts, decoding it the first time (the pixels stay until EndDraw), but on the
    // software renderer for a file whose header says it is opaque.
    File& Describe(const std::string& file);
    // The file decoded whole (from `read`, its bytes, when given).
    SDL_Surface* Decoded(const std::string& file, const std::vector<std::uint8_t>* read = nullptr);
    static SDL_Rect SourceOf(const Picture& picture, const File& file);
    // `source` of the file shrunk into a new texture of `width` x `height`, from the pixels
    // decoded last or straight from the file; null when it cannot be (larger than the source).
    SDL_Texture* ShrunkTexture(const std::string& name, const SDL_Rect& source, int width, int height);
    SDL_Texture* Scale(const File& file, const SDL_Rect& source, int width, int height);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    std::unordered_map<std::string, File> m_files;
    std::map<ScaledKey, Scaled, ScaledLess> m_scaled;
    sdl::SurfacePtr m_decoded;
    std::string m_decodedFile;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
