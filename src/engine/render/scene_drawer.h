#pragma once
// Draws the active scene tree over an SDL_Renderer: first each camera that has a colour target,
// into that target, then the screen: cleared black, with the design canvas letter-boxed into it.
// Pre-order, later siblings on top; per object, its Image, Text, RawImage and figure components
// in their order; a RectMask clips its subtree. Owns the renderer and every texture made for it.
// Reads the scene and changes nothing in it; main thread only.
//
// Each pass first lists what it will draw. Figures are drawn as pictures of their pose (see
// pose_cache.h). On the screen, whatever does not move (everything but figures and raw images,
// and what lies over them) is composed once into a kept layer, recomposed only when its list
// changes; each frame copies the layer and draws the moving rest over it. The software
// renderer's screen keeps its pixels between frames, so there the still part is composed on the
// screen itself, and only the patches of it around what moves are kept, to redraw from.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/figure_mesh.h"
#include "engine/render/canvas_view.h"
#include "engine/render/corner_masks.h"
#include "engine/render/picture_cache.h"
#include "engine/render/pose_cache.h"
#include "engine/render/rounded_rect.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_layout.h"

namespace engine {

class Camera;
class Component;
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
    // Off: figures are drawn triangle by triangle every frame and the screen is composed whole,
    // as a reference for what the kept pictures must look like.
    void SetKeepPictures(bool keep) { m_keep = keep; }
    const PoseCache& Poses() const { return m_poses; }
    // The pixels kept of the screen's still part (the layer, or the patches around what moves).
    std::size_t KeptScreenBytes() const;
    // Forgets every kept pose and the screen's layer, as a new renderer would start.
    void DropKeptPictures();
    // The output lost what was drawn on it (exposed, resized): the next frame draws it whole.
    void ForgetScreen() { m_screenKept = false; }
    // Where on the screen the canvas may go (engine/render/safe_area.h), in output pixels.
    void SetSafeArea(Insets safe);
    // How `text` was laid out when last drawn, in output pixels; absent when it has not been
    // drawn as it reads now.
    std::optional<TextLayout> LaidOut(const Text& text) const;

private:
    struct Patch {
        SDL_Rect area;
        sdl::TexturePtr pixels;
    };
    struct Pass {
        CanvasView view;
        const RenderTexture* target = nullptr;  // null: the screen
    };
    enum class ItemKind : std::uint8_t { Image, Text, Raw, Figure };
    // One thing to draw, with where and under what clip.
    struct Item {
        ItemKind kind;
        const Component* component;
        SDL_FRect rect;  // figures: the pose picture's place
        float scale;     // of corner radii, or of the text size
        SDL_Rect clip;
        const PosePicture* pose = nullptr;
        Vec3 position{}, worldScale{};  // figures drawn without kept pictures
        bool live = false;              // drawn each frame over the kept layer
        SDL_Rect seen{};                // the pixels it may touch
    };
    void CollectCameras(Object& object);
    void ListPass(Object& root, const Pass& pass, SDL_Rect clip);
    void ListObject(Object& object, Vec3 parentPosition, Vec3 parentScale, const SDL_Rect& clip,
                    const Pass& pass);
    void ListFigure(const SkeletonAnimation& figure, Vec3 position, Vec3 scale, const SDL_Rect& clip,
                    const Pass& pass);
    static Item ExtendedToScreen(Item item, const CanvasView& view);
    // `within`: only inside that rect (as well as the item's own clip).
    void DrawItem(const Item& item, const Pass& pass, const SDL_Rect* within = nullptr);
    static bool Moves(const Item& item);
    // The screen: the kept layer when the still part can be kept, then the live items; true
    // when it drew the still part too (not just copied the layer).
    bool DrawScreen(const Pass& pass, const SDL_Rect& canvas, SDL_Color background, bool fillCanvas);
    bool ComposeLayer(const Pass& pass, const SDL_Rect& canvas, SDL_Color background, bool fillCanvas);
    // The software renderer's screen: the same, from what it still shows; true as DrawScreen.
    bool DrawKeptScreen(const Pass& pass, const SDL_Rect& canvas, SDL_Color background, bool fillCanvas,
                        std::uint64_t signature);
    // Into the current target: black, then the canvas's background when the screen has one.
    void ClearScreen(const SDL_Rect& canvas, SDL_Color background, bool fillCanvas);
    // The same, then every item that is not live.
    void DrawStill(const Pass& pass, const SDL_Rect& canvas, SDL_Color background, bool fillCanvas);
    // Copies the screen's still pixels around each moving item into m_patches; false when it cannot.
    bool KeepPatches();
    // Where moving things were in the last frame and are now, into m_damage.
    void ListDamage();
    const Patch* PatchOver(const SDL_Rect& area) const;
    // Redraws m_damage from the kept patches up.
    void RepairDamage(const Pass& pass);
    // Of everything that does not move, and of which of it lies over what moves.
    std::uint64_t StillSignature(const SDL_Rect& canvas, SDL_Color background, bool fillCanvas) const;
    void DrawImage(const Image& image, const SDL_FRect& rect, float scale);
    void DrawText(const Text& text, const SDL_FRect& rect, float scale);
    void DrawOutline(const Text& text, SDL_Texture* texture, const SDL_FRect& dest, float scale);
    void DrawRawImage(const RawImage& raw, const SDL_FRect& rect, const Pass& pass);
    void DrawFigure(const Item& item, const Pass& pass);
    // The mesh last built into m_mesh, `scaleX` x `scaleY` pixels per unit, origin at (x, y).
    void DrawMesh(float x, float y, float scaleX, float scaleY);
    const PosePicture* PoseOf(const SkeletonAnimation& figure, float scaleX, float scaleY);
    // The mesh in m_mesh painted by the renderer over nothing into m_posePixels (`w` x `h`),
    // for meshes that FillSolidMesh leaves alone.
    bool PaintMeshByRenderer(int x, int y, int w, int h, float scaleX, float scaleY);
    void DrawRounded(SDL_Texture* texture, const SDL_Rect* source, int textureW, int textureH,
                     const SDL_FRect& rect, float radius, SDL_Color color);

    sdl::RendererPtr m_renderer;
    std::shared_ptr<void> m_life;  // expires with the renderer; render targets watch it
    PictureCache m_pictures;
    TextCache m_texts;
    std::unordered_map<const Text*, TextLayout> m_laidOut;
    CornerMasks m_corners;
    CanvasView m_view;
    FigureMesh m_mesh;
    std::vector<SDL_Vertex> m_vertices;
    RoundedRect m_rounded;
    std::vector<Camera*> m_cameras;
    std::vector<Item> m_items;
    std::vector<SDL_Rect> m_liveBoxes;
    std::vector<SDL_Rect> m_moving, m_lastMoving, m_damage;
    PoseCache m_poses;
    PoseKey m_poseKey;
    sdl::TexturePtr m_poseScratch;
    std::vector<std::uint32_t> m_posePixels;
    sdl::TexturePtr m_layer;
    std::vector<Patch> m_patches;
    std::uint64_t m_layerSignature = 0;
    int m_keptForW = 0, m_keptForH = 0;
    std::uint64_t m_arrivals = 0;  // of late files (engine/io/resources.h), when kept last
    Insets m_safe;
    bool m_keep = true;
    bool m_software = false;
    bool m_screenKept = false;  // the output holds the last frame drawn
};

}  // namespace engine
