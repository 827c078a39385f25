#pragma once
// Off-screen render targets that cameras draw into and RawImages show. A target is a
// description (size, colour format, depth bits) plus a colour texture that the drawer makes on
// its renderer at first use. Must not be drawn by two renderers at once.
//
// The SDL renderer draws 8-bit ARGB colour only and keeps no depth buffer: a half-float target is
// drawn as 8-bit ARGB, and a depth-only target and every target's depth bits are properties that
// are kept for whoever asks, with no pixels behind them.

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class RenderTextureFormat {
    ARGB32,    // 8 bits per channel
    ARGBHalf,  // 16-bit floats per channel (drawn as ARGB32)
    Depth,     // depth only: no colour
};

class RenderTexture {
public:
    // Sizes below one pixel become one pixel.
    RenderTexture(int width, int height, RenderTextureFormat format, int depthBits);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RenderTextureFormat Format() const { return m_format; }
    int DepthBits() const { return m_depthBits; }
    bool HasColor() const { return m_format != RenderTextureFormat::Depth; }

    // For the drawer: the colour texture on `renderer`, made (transparent) at first use; null
    // for depth-only targets or when the renderer cannot make it. `rendererLife` expires when
    // the renderer is destroyed, which frees the texture with it.
    SDL_Texture* ColorTexture(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife);

private:
    void Release();

    int m_width;
    int m_height;
    RenderTextureFormat m_format;
    int m_depthBits;
    SDL_Texture* m_texture = nullptr;
    std::weak_ptr<void> m_rendererLife;
};

}  // namespace engine
