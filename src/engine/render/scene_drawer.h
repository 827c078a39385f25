#pragma once
// Draws the active scene tree over an SDL_Renderer: first each camera that has a colour target,
// into that target, then the screen: cleared black, with the design canvas letter-boxed into it.
// Pre-order, later siblings on top; per object, its Image, Text, RawImage and figure components
// in their order; a RectMask clips its subtree. Owns the renderer and every texture made for it.
// Reads the scene and changes nothing in it; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/figure_mesh.h"
#include "engine/render/canvas_view.h"
#include "engine/render/corner_masks.h"
#include "engine/render/picture_cache.h"
#include "engine/render/rounded_rect.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_cache.h"

namespace engine {

class Camera;
class Engine;
class Image;
class Object;
class RawImage;
class RenderTexture;
class SkeletonAnimation;
class Text;

class SceneDrawer {
public:
    // Takes the renderer; throws RenderError when no font for the texts can be found.
    explicit SceneDrawer(sdl::RendererPtr renderer);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    void DrawFrame(Engine& engine);
    // Where the canvas went in the last frame drawn to the screen.
    const CanvasView& View() const { return m_view; }
    SDL_Renderer* Renderer() const { return m_renderer.get(); }
    // Writes the renderer's output, at its own size, as a PNG, whole or not at all (an existing
    // file stays as it was); false with `error` set.
    bool SavePng(const std::string& file, std::string& error);

private:
    struct Pass {
        CanvasView view;
        const RenderTexture* target = nullptr;  // null: the screen
    };
    void CollectCameras(Object& object);
    void DrawPass(Object& root, const Pass& pass, SDL_Rect clip);
    void DrawObject(Object& object, Vec3 parentPosition, Vec3 parentScale, const SDL_Rect& clip,
                    const Pass& pass);
    void DrawImage(const Image& image, const SDL_FRect& rect, float scale);
    void DrawText(const Text& text, const SDL_FRect& rect, float scale);
    void DrawRawImage(const RawImage& raw, const SDL_FRect& rect, const Pass& pass);
    void DrawFigure(const SkeletonAnimation& figure, Vec3 position, Vec3 scale, const Pass& pass);
    void DrawRounded(SDL_Texture* texture, const SDL_Rect* source, int textureW, int textureH,
                     const SDL_FRect& rect, float radius, SDL_Color color);

    sdl::RendererPtr m_renderer;
    std::shared_ptr<void> m_life;  // expires with the renderer; render targets watch it
    PictureCache m_pictures;
    TextCache m_texts;
    CornerMasks m_corners;
    CanvasView m_view;
    FigureMesh m_mesh;
    std::vector<SDL_Vertex> m_vertices;
    RoundedRect m_rounded;
    std::vector<Camera*> m_cameras;
};

}  // namespace engine
