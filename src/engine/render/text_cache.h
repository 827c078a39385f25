#pragma once
// Textures of laid-out texts. A text is rendered once, in white, for its string, pixel size,
// weight, alignment and box; its colour is applied when it is drawn, so a fade re-renders
// nothing. Text wider than its box wraps when two lines fit in the box's height, else shrinks to
// the box's width. Entries unused for a while are dropped. Internal to engine/render.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/sdl_handles.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextRequest {
    std::string_view text;
    int pixelSize = 0;
    int boxWidth = 0, boxHeight = 0;  // pixels
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int pixelSize = 0;  // laid out at: below the request's when it was shrunk to fit its box
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

    // Absent texture for an empty text or one SDL_ttf cannot render (logged once); throws
    // RenderError when the font cannot be opened.
    TextImage Get(const TextRequest& request);
    // Call once per frame drawn.
    void EndFrame();
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize, boxWidth, boxHeight;
        bool bold;
        TextAlign align;
    };
    struct Entry {
        sdl::TexturePtr texture;
        int width = 0, height = 0, pixelSize = 0;
        std::uint64_t lastUsed = 0;
    };
    // Orders keys and requests alike, so a lookup builds no key.
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::forward_as_tuple(a.pixelSize, a.boxWidth, a.boxHeight, a.bold, a.align,
                                         View(a.text)) <
                   std::forward_as_tuple(b.pixelSize, b.boxWidth, b.boxHeight, b.bold, b.align, View(b.text));
        }
        static std::string_view View(std::string_view s) { return s; }
    };
    Entry Render(const TextRequest& request);

    SDL_Renderer* m_renderer;
    std::map<Key, Entry, Less> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
