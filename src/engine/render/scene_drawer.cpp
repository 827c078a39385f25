/*
 * Draws a frame of the scene, first into the cameras' render targets and then on the screen. A
 * pass flattens the object tree into m_items, parents before children, and paints the items in
 * that order. With m_keep set, the screen's still part is kept between frames, as patches on the
 * software renderer and as one full-size texture on others, and figures are drawn as kept pictures
 * of their poses. m_items, m_mesh, m_poseKey and m_posePixels are scratch storage, so what one
 * step leaves there must be used before the next refills it.
 */
#include "engine/render/scene_drawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/io/atomic_file.h"
#include "engine/io/png_encoder.h"
#include "engine/io/resources.h"
#include "engine/render/byte_hash.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/rect_mask.h"
#include "engine/render/render_error.h"
#include "engine/render/render_texture.h"
#include "engine/render/triangle_fill.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Half of one 8-bit step: an alpha below it would round to byte 0, so drawing it would change
// nothing.
constexpr float kInvisible = 0.5f / 255;

// Clamped before scaling, so a channel outside 0 to 1 saturates instead of wrapping round in the
// byte; 0.5 becomes 127.5 and rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Whole pixels, so neighbouring rects neither overlap nor leave seams.
SDL_FRect Snap(const Rect& r) {
    // Both edges are rounded and the size is their difference. A rect from 10.4 with width 10.4
    // ends at 20.8, so it becomes 10 to 21, and a neighbour starting at 20.8 starts at 21 too.
    // Rounding the width by itself would give 10 and leave a gap.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

SDL_Rect ToClip(const Rect& r) {
    const SDL_FRect s = Snap(r);
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w), static_cast<int>(s.h)};
}

TextAlign AlignOf(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

template <class T>
const T* As(const Component& c) {
    return dynamic_cast<const T*>(&c);
}

// The modulation stays on the texture, and cached textures may serve several items in different
// colours, so it is set again before a texture is drawn with a colour.
void Modulate(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

// m_life carries no data. Render targets receive it along with the renderer and keep a weak
// pointer to it, which tells them whether the renderer their texture was made on still exists.
SceneDrawer::SceneDrawer(sdl::RendererPtr renderer)
    : m_renderer(std::move(renderer)),
      m_life(std::make_shared<int>(0)),
      m_pictures(m_renderer.get()),
      m_texts(m_renderer.get()),
      m_corners(m_renderer.get()) {
    if (!m_renderer) throw RenderError("no renderer to draw with");
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    FontLibrary::Get();
}

SceneDrawer::~SceneDrawer() = default;

// An inactive or dead object hides its whole subtree, while a disabled camera leaves its children
// to be searched. The result is sorted by rising depth, which is the order DrawFrame draws the
// targets in.
void SceneDrawer::CollectCameras(Object& object) {
    if (!object.ActiveSelf() || !object.IsAlive()) return;
    if (auto* camera = object.GetComponent<Camera>(); camera && camera->enabled) {
        // Insertion keeps scene order among equal depths and allocates nothing once grown.
        auto at = std::upper_bound(m_cameras.begin(), m_cameras.end(), camera,
                                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        m_cameras.insert(at, camera);
    }
    for (auto& child : object.Children()) CollectCameras(*child);
}

// Drops what depends on the output's size or on pictures that had not arrived. With m_layer gone
// and m_screenKept false the next screen pass draws everything, so the old signature can stay.
// Listed items point into m_poses, so call this before a pass is listed, not between listing and
// drawing.
void SceneDrawer::DropKeptPictures() {
    m_poses.Clear();
    m_layer.reset();
    m_patches.clear();
    m_poseScratch.reset();
    m_screenKept = false;
}

// Counts the layer and the patches at four bytes a pixel, so a 1920 x 1080 layer is 8294400 bytes.
// Pose pictures and the pose scratch texture are left out.
std::size_t SceneDrawer::KeptScreenBytes() const {
    std::size_t bytes = 0;
    const auto add = [&bytes](SDL_Texture* texture) {
        int w = 0, h = 0;
        if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0)
            bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    };
    add(m_layer.get());
    for (const Patch& patch : m_patches) add(patch.pixels.get());
    return bytes;
}

void SceneDrawer::SetSafeArea(Insets safe) {
    if (safe == m_safe) return;
    m_safe = safe;
    DropKeptPictures();  // drawn at the old scale
}

void SceneDrawer::DrawFrame(Engine& engine) {
    SDL_Renderer* r = m_renderer.get();
    // Layout comes first, because the listing of every pass reads the sizes and positions of the
    // objects.
    engine.UpdateLayout();
    m_cameras.clear();
    CollectCameras(engine.Root());
    // Starts a new frame in the pose cache before any figure is listed: the items hold bare
    // pointers to its pictures, which must last until they are drawn.
    m_poses.BeginFrame();

    Color screenBackground{0, 0, 0, 1};
    bool screenCamera = false;
    for (Camera* camera : m_cameras) {
        const std::shared_ptr<RenderTexture>& target = camera->ColorTarget();
        if (!target) {
            // The screen camera of lowest depth gives the background; further ones change nothing.
            // Without any, the items are still drawn, but on plain black.
            if (!screenCamera) screenBackground = camera->backgroundColor;
            screenCamera = true;
            continue;
        }
        SDL_Texture* texture = target->ColorTexture(r, m_life);
        if (!texture) continue;  // depth only: nothing to draw
        SDL_SetRenderTarget(r, texture);
        const SDL_Color bg = ToSdl(camera->backgroundColor);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(r);
        // Targets are drawn before the screen, so a RawImage there shows this frame's picture. A
        // target that shows another target gets this frame's picture only when that one was drawn
        // earlier in the loop.
        Pass pass{CanvasView::Fit(target->Width(), target->Height()), target.get()};
        ListPass(engine.Root(), pass, ToClip(pass.view.CanvasPixels()));
        for (const Item& item : m_items) DrawItem(item, pass);
        // DrawItem leaves its last clip rect set, so it is lifted before the renderer turns to
        // something else.
        SDL_RenderSetClipRect(r, nullptr);
    }

    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (w != m_keptForW || h != m_keptForH) {  // pictures of another size are of no more use
        DropKeptPictures();
        m_keptForW = w;
        m_keptForH = h;
    }
    // The signature of the still part holds only a picture's pointer, which stays the same when
    // its file comes in. Without this check the kept screen would go on showing the gap.
    if (Resources::Arrivals() != m_arrivals) {  // drawn without pictures that are in now
        DropKeptPictures();
        m_arrivals = Resources::Arrivals();
    }
    m_view = CanvasView::Fit(w, h, m_safe);
    const SDL_Rect canvas = ToClip(m_view.CanvasPixels());
    const Pass pass{m_view, nullptr};
    ListPass(engine.Root(), pass, canvas);
    SDL_Color background = ToSdl(screenBackground);
    // The screen has no use for the camera's alpha, and fixing it here also keeps a change of that
    // alpha from altering the signature and forcing a redraw.
    background.a = 255;
    if (DrawScreen(pass, canvas, background, screenCamera)) {
        // Only a frame that drew the still part uses its texts and pictures.
        m_texts.EndFrame();
        m_pictures.EndFrame();
    }
    // Runs on each frame, whether or not the still part was drawn, since listing or drawing a
    // figure may also have decoded a file.
    m_pictures.EndDraw();
}

// Replaces the previous pass's items, so a pass has to be drawn before the next one is listed. The
// root starts from position zero and scale one.
void SceneDrawer::ListPass(Object& root, const Pass& pass, SDL_Rect clip) {
    m_items.clear();
    ListObject(root, {0, 0, 0}, {1, 1, 1}, clip, pass);
}

// Walks depth first and appends as it goes, so later siblings and children land on top of what
// came before. Positions are scaled by the parent: under a parent at x 100 with scale 2, a child
// at local x 10 stands at 120.
void SceneDrawer::ListObject(Object& object, Vec3 parentPosition, Vec3 parentScale, const SDL_Rect& clip,
                             const Pass& pass) {
    if (!object.ActiveSelf() || !object.IsAlive()) return;
    const Vec3 position{parentPosition.x + object.localPosition.x * parentScale.x,
                        parentPosition.y + object.localPosition.y * parentScale.y,
                        parentPosition.z + object.localPosition.z * parentScale.z};
    const Vec3 scale{parentScale.x * object.localScale.x, parentScale.y * object.localScale.y,
                     parentScale.z * object.localScale.z};
    const float w = object.size.x * scale.x, h = object.size.y * scale.y;
    // An object's position is its centre, so half the size is taken off to reach the top-left
    // corner.
    const Rect canvasRect{position.x - w / 2, position.y - h / 2, w, h};
    const Rect pixels = pass.view.ToPixels(canvasRect);
    // Corner radii use the smaller of the two axis scales, so a stretched object does not get
    // corners too large for its short side.
    const float pixelScale = pass.view.scale * std::min(std::abs(scale.x), std::abs(scale.y));

    SDL_Rect ownClip = clip;
    // Masks are looked for before anything is listed, so a RectMask clips its object's other
    // components whatever their order. When nothing of the clip is left, the object and its whole
    // subtree are skipped.
    for (auto& c : object.Components()) {
        if (c->IsAlive() && c->enabled && As<RectMask>(*c)) {
            const SDL_Rect mask = ToClip(pixels);
            if (!SDL_IntersectRect(&clip, &mask, &ownClip)) return;
        }
    }

    const SDL_FRect rect = Snap(pixels);
    for (auto& c : object.Components()) {
        if (!c->IsAlive() || !c->enabled) continue;
        if (const auto* image = As<Image>(*c)) {
            // Only the screen has room around the canvas to grow into; in a camera's target the
            // image keeps its own rect and clip.
            if (image->extendToScreen && !pass.target)
                m_items.push_back(
                    ExtendedToScreen({ItemKind::Image, c.get(), rect, pixelScale, ownClip}, pass.view));
            else
                m_items.push_back({ItemKind::Image, c.get(), rect, pixelScale, ownClip});
        } else if (As<Text>(*c)) {
            // Text follows the vertical scale alone, because its size is a height; horizontal
            // stretching changes only the box it is laid out in.
            m_items.push_back({ItemKind::Text, c.get(), rect, pass.view.scale * std::abs(scale.y), ownClip});
        } else if (As<RawImage>(*c)) {
            m_items.push_back({ItemKind::Raw, c.get(), rect, pixelScale, ownClip});
        } else if (const auto* figure = As<SkeletonAnimation>(*c)) {
            ListFigure(*figure, position, scale, ownClip, pass);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ListObject(*object.Child(i), position, scale, ownClip, pass);
}

// Grown about its centre, proportions kept, until it covers the output; no longer clipped to the
// canvas, only to the output.
SceneDrawer::Item SceneDrawer::ExtendedToScreen(Item item, const CanvasView& view) {
    const float outW = static_cast<float>(view.outputWidth), outH = static_cast<float>(view.outputHeight);
    SDL_FRect& r = item.rect;
    // An empty rect could never cover anything, and the divisions below need sizes above zero.
    if (r.w <= 0 || r.h <= 0) return item;
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // Each axis needs twice the distance from the centre to the farther output edge. An 800 x 400
    // rect centred at 500, 200 on a 1000 x 500 output needs 1.25 across and 600 / 400 = 1.5 down,
    // so it grows by 1.5 to 1200 x 600.
    const float grow = std::max({1.0f, 2 * std::max(cx, outW - cx) / r.w, 2 * std::max(cy, outH - cy) / r.h});
    // Rounding the corner down can pull the far edge in by part of a pixel; the extra pixel of
    // size makes up for it.
    r = {std::floor(cx - r.w * grow / 2), std::floor(cy - r.h * grow / 2), std::ceil(r.w * grow) + 1,
         std::ceil(r.h * grow) + 1};
    item.clip = {0, 0, view.outputWidth, view.outputHeight};
    return item;
}

// Finds or paints the pose's picture while listing, since its box is what tells DrawScreen where
// the figure is seen.
void SceneDrawer::ListFigure(const SkeletonAnimation& figure, Vec3 position, Vec3 scale, const SDL_Rect& clip,
                             const Pass& pass) {
    const CanvasView& view = pass.view;
    Item item{ItemKind::Figure, &figure, SDL_FRect{0, 0, 0, 0}, 0, clip};
    item.position = position;
    item.worldScale = scale;
    if (!m_keep) {
        // Without kept pictures the figure's extent is not known until its mesh is built, so the
        // item claims the whole clip and DrawFigure draws the triangles.
        item.rect = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                     static_cast<float>(clip.h)};
        m_items.push_back(item);
        return;
    }
    item.pose = PoseOf(figure, scale.x * view.scale, scale.y * view.scale);
    // No picture means no item, for instance when the mesh has no triangles.
    if (!item.pose) return;
    // The picture lands on whole pixels: the figure moves by less than half of one.
    const SDL_Rect& box = item.pose->box;
    item.rect = {std::round(view.offsetX + position.x * view.scale) + static_cast<float>(box.x),
                 std::round(view.offsetY + position.y * view.scale) + static_cast<float>(box.y),
                 static_cast<float>(box.w), static_cast<float>(box.h)};
    m_items.push_back(item);
}

// `within` narrows the item's clip to an area under repair. The clip rect stays set afterwards,
// and callers lift it once their items are done. The casts below rely on ListObject having paired
// each kind with the matching component type.
void SceneDrawer::DrawItem(const Item& item, const Pass& pass, const SDL_Rect* within) {
    SDL_Rect clip = item.clip;
    if (within && !SDL_IntersectRect(&item.clip, within, &clip)) return;
    SDL_RenderSetClipRect(m_renderer.get(), &clip);
    switch (item.kind) {
        case ItemKind::Image:
            DrawImage(static_cast<const Image&>(*item.component), item.rect, item.scale);
            break;
        case ItemKind::Text:
            DrawText(static_cast<const Text&>(*item.component), item.rect, item.scale);
            break;
        case ItemKind::Raw:
            DrawRawImage(static_cast<const RawImage&>(*item.component), item.rect, pass);
            break;
        case ItemKind::Figure:
            DrawFigure(item, pass);
            break;
    }
}

// Returns true when the still part was drawn in this frame, and false when it was taken from what
// is kept.
bool SceneDrawer::DrawScreen(const Pass& pass, const SDL_Rect& canvas, SDL_Color background,
                             bool fillCanvas) {
    SDL_Renderer* r = m_renderer.get();
    // Moving things are live, and so is anything drawn over a live thing.
    m_liveBoxes.clear();
    m_moving.clear();
    for (Item& item : m_items) {
        const SDL_Rect box = ToClip({item.rect.x, item.rect.y, item.rect.w, item.rect.h});
        // An item wholly outside its clip gets an empty rect, which intersects nothing and so
        // makes no other item live.
        if (!SDL_IntersectRect(&box, &item.clip, &item.seen)) item.seen = {};
        item.live = Moves(item);
        // Liveness passes on through overlap in drawing order. With a panel, a figure on it and a
        // label over the figure, the panel stays still and the label becomes live. Left still, the
        // label would be painted before the figure and vanish beneath it.
        for (std::size_t i = 0; !item.live && i < m_liveBoxes.size(); ++i)
            item.live = SDL_HasIntersection(&m_liveBoxes[i], &item.seen);
        if (item.live && item.seen.w > 0 && item.seen.h > 0) m_liveBoxes.push_back(item.seen);
        // Holds the movers alone, hidden ones included, so that the same index means the same
        // thing in the next frame's list while the scene is unchanged.
        if (Moves(item)) m_moving.push_back(item.seen);
    }

    if (m_keep && m_software)
        return DrawKeptScreen(pass, canvas, background, fillCanvas,
                              StillSignature(canvas, background, fillCanvas));
    bool composed = false;
    if (m_keep) {
        const std::uint64_t signature = StillSignature(canvas, background, fillCanvas);
        // The layer is made again only when the still part differs from the one it was drawn from.
        if (!m_layer || signature != m_layerSignature) {
            composed = ComposeLayer(pass, canvas, background, fillCanvas);
            m_layerSignature = composed ? signature : 0;
        }
    }
    if (!m_layer || !m_keep) {  // no layer to keep: the whole screen, in order
        ClearScreen(canvas, background, fillCanvas);
        for (const Item& item : m_items) DrawItem(item, pass);
        SDL_RenderSetClipRect(r, nullptr);
        m_screenKept = false;
        return true;
    }
    SDL_RenderSetClipRect(r, nullptr);
    // The layer spans the whole output and replaces what was there, so no clearing is needed
    // before the live items go on top.
    SDL_RenderCopy(r, m_layer.get(), nullptr, nullptr);
    for (const Item& item : m_items)
        if (item.live) DrawItem(item, pass);
    SDL_RenderSetClipRect(r, nullptr);
    return composed;
}

// Relies on the screen still holding the previous frame, and repaints only where something moved.
// This works when the still part is unchanged and each damaged area lies within one patch; a
// single area that does not is enough to draw the whole screen again.
bool SceneDrawer::DrawKeptScreen(const Pass& pass, const SDL_Rect& canvas, SDL_Color background,
                                 bool fillCanvas, std::uint64_t signature) {
    SDL_Renderer* r = m_renderer.get();
    ListDamage();
    bool covered = m_screenKept && signature == m_layerSignature;
    for (std::size_t i = 0; covered && i < m_damage.size(); ++i)
        covered = m_damage[i].w <= 0 || m_damage[i].h <= 0 || PatchOver(m_damage[i]);
    if (covered) {
        RepairDamage(pass);
    } else {  // what moves went beyond its patches, or the still part changed: all of it again
        DrawStill(pass, canvas, background, fillCanvas);
        // The patches must be read after the still part is drawn and before the live items are, or
        // they would hold figures and leave ghosts when copied back. If reading fails,
        // m_screenKept is false and the next frame draws everything.
        m_screenKept = KeepPatches();
        m_layerSignature = signature;
        for (const Item& item : m_items)
            if (item.live) DrawItem(item, pass);
    }
    SDL_RenderSetClipRect(r, nullptr);
    // This frame's boxes become the old places that the next ListDamage compares with; the swap
    // lets both lists keep their storage.
    m_lastMoving.swap(m_moving);
    return !covered;
}

void SceneDrawer::ClearScreen(const SDL_Rect& canvas, SDL_Color background, bool fillCanvas) {
    SDL_Renderer* r = m_renderer.get();
    // The fill below obeys the clip rect, so one left over from an earlier item would cut the
    // background short.
    SDL_RenderSetClipRect(r, nullptr);
    // Black goes over the whole output first, so the bars beside the canvas are cleared too and
    // keep nothing from earlier frames.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (fillCanvas) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(r, &canvas);
    }
}

// Draws to whatever target is set: ComposeLayer calls it with the layer, DrawKeptScreen with the
// screen.
void SceneDrawer::DrawStill(const Pass& pass, const SDL_Rect& canvas, SDL_Color background, bool fillCanvas) {
    ClearScreen(canvas, background, fillCanvas);
    for (const Item& item : m_items)
        if (!item.live) DrawItem(item, pass);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
}

bool SceneDrawer::KeepPatches() {
    SDL_Renderer* r = m_renderer.get();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const SDL_Rect output{0, 0, w, h};
    m_patches.clear();
    for (const SDL_Rect& box : m_moving) {  // only where things move is the screen drawn again
        if (box.w <= 0 || box.h <= 0) continue;
        // An eighth of its size on every side: a figure's next poses and small steps stay inside.
        const int dx = box.w / 8 + 2, dy = box.h / 8 + 2;
        const SDL_Rect grown{box.x - dx, box.y - dy, box.w + 2 * dx, box.h + 2 * dy};
        // The pixels are read back from the screen, so a patch must not reach past its edges.
        SDL_Rect area{};
        if (SDL_IntersectRect(&grown, &output, &area)) m_patches.push_back({area, nullptr});
    }
    for (Patch& patch : m_patches) {
        patch.pixels.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             patch.area.w, patch.area.h));
        void* pixels = nullptr;
        int pitch = 0;
        // The screen is read straight into the locked texture, with no buffer between. Failing
        // here leaves patches without pixels in the list; the caller then clears m_screenKept, so
        // they are not used.
        if (!patch.pixels || SDL_LockTexture(patch.pixels.get(), nullptr, &pixels, &pitch) != 0) return false;
        const bool read = SDL_RenderReadPixels(r, &patch.area, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(patch.pixels.get());
        if (!read) return false;
        // Copying a patch has to replace the old figure's pixels, not blend with them.
        SDL_SetTextureBlendMode(patch.pixels.get(), SDL_BLENDMODE_NONE);
    }
    return true;
}

// A moved thing damages both the place it left and the place it took. Going from columns 100 to
// 150 to columns 110 to 160 damages 100 to 160. When the counts differ nothing can be paired, so
// all old and all new boxes are listed singly.
void SceneDrawer::ListDamage() {
    m_damage.clear();
    if (m_lastMoving.size() == m_moving.size()) {  // the same things, each where it was and is
        for (std::size_t i = 0; i < m_moving.size(); ++i) {
            SDL_Rect both{};
            SDL_UnionRect(&m_lastMoving[i], &m_moving[i], &both);
            m_damage.push_back(both);
        }
    } else {
        m_damage = m_lastMoving;
        m_damage.insert(m_damage.end(), m_moving.begin(), m_moving.end());
    }
}

// The patch that contains all of `area`, found by their union being no larger than the patch, or
// null. An area spread over two patches has no answer. Callers leave out empty areas.
const SceneDrawer::Patch* SceneDrawer::PatchOver(const SDL_Rect& area) const {
    for (const Patch& patch : m_patches) {
        SDL_Rect both{};
        SDL_UnionRect(&patch.area, &area, &both);
        if (SDL_RectEquals(&both, &patch.area)) return &patch;
    }
    return nullptr;
}

// Expects DrawKeptScreen to have found a patch over every non-empty damaged area, since the result
// of PatchOver is used without a check.
void SceneDrawer::RepairDamage(const Pass& pass) {
    SDL_Renderer* r = m_renderer.get();
    for (const SDL_Rect& area : m_damage) {
        if (area.w <= 0 || area.h <= 0) continue;
        const Patch& patch = *PatchOver(area);
        // The area in the patch's own pixels: area 110, 60 within a patch at 100, 50 is read from
        // 10, 10.
        const SDL_Rect from{area.x - patch.area.x, area.y - patch.area.y, area.w, area.h};
        SDL_RenderSetClipRect(r, &area);
        SDL_RenderCopy(r, patch.pixels.get(), &from, &area);
        // Live items are clipped to the area just restored. Without that, their translucent pixels
        // outside it would be blended a second time over the last frame's.
        for (const Item& item : m_items)
            if (item.live && SDL_HasIntersection(&item.seen, &area)) DrawItem(item, pass, &area);
    }
}

bool SceneDrawer::ComposeLayer(const Pass& pass, const SDL_Rect& canvas, SDL_Color background,
                               bool fillCanvas) {
    SDL_Renderer* r = m_renderer.get();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    // No size check is needed: DrawFrame drops the layer when the output's size changes, so an
    // existing one fits.
    if (!m_layer) {
        m_layer.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!m_layer) return false;
        SDL_SetTextureBlendMode(m_layer.get(), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(r, m_layer.get());
    DrawStill(pass, canvas, background, fillCanvas);
    // Back to the screen, where DrawScreen copies the layer next.
    SDL_SetRenderTarget(r, nullptr);
    return true;
}

// Goes by kind alone: a figure that holds its pose and a render target that shows the same picture
// still count as moving.
bool SceneDrawer::Moves(const Item& item) {
    return item.kind == ItemKind::Figure || item.kind == ItemKind::Raw;
}

// Hashes what the still part is drawn from, so equal values let it be reused. A new property of
// Image or Text that changes its look must be added here, or changing it will not show on a kept
// screen. Figures and raw images are left out, so they can move without a redraw.
std::uint64_t SceneDrawer::StillSignature(const SDL_Rect& canvas, SDL_Color background,
                                          bool fillCanvas) const {
    ByteHash h;
    h.Add(canvas);
    h.Add(background);
    h.Add(fillCanvas);
    for (const Item& item : m_items) {
        if (Moves(item)) continue;
        // Items that became live are hashed as well: whether a label is live decides whether it is
        // in the still picture, and the damage list knows only movers, so a changed label needs
        // the full redraw.
        h.Add(item.live);
        h.Add(item.kind);
        h.Add(item.component);
        h.Add(item.rect);
        h.Add(item.scale);
        h.Add(item.clip);
        if (item.kind == ItemKind::Image) {
            const auto& image = static_cast<const Image&>(*item.component);
            h.Add(image.color);
            h.Add(image.picture.get());
            h.Add(image.cornerRadius);
            h.Add(image.preserveAspect);
        } else if (item.kind == ItemKind::Text) {
            const auto& text = static_cast<const Text&>(*item.component);
            h.Add(std::hash<std::string>{}(text.text));
            h.Add(std::hash<std::string>{}(text.alignment));
            h.Add(text.fontSize);
            h.Add(text.color);
            h.Add(text.bold);
            h.Add(text.outlineColor);
            h.Add(text.outlineWidth);
        }
    }
    return h.Value();
}

void SceneDrawer::DrawImage(const Image& image, const SDL_FRect& rect, float scale) {
    if (image.color.a < kInvisible || rect.w <= 0 || rect.h <= 0) return;
    SDL_Renderer* r = m_renderer.get();
    const SDL_Color color = ToSdl(image.color);
    const float radius = image.cornerRadius * scale;
    if (!image.picture) {
        // A radius under one pixel would not show, so such corners are drawn square by the cheaper
        // path.
        if (radius >= 1) {
            DrawRounded(nullptr, nullptr, 0, 0, rect, radius, color);
            return;
        }
        SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    // Placing the picture needs only its shape, so no full-size texture is made for that.
    const std::optional<PictureShape> picture = m_pictures.Shape(*image.picture);
    if (!picture || picture->source.w <= 0 || picture->source.h <= 0) return;
    SDL_FRect dest = rect;
    if (image.preserveAspect) {
        const float aspect = static_cast<float>(picture->source.w) / static_cast<float>(picture->source.h);
        // The largest height at which the picture fits both ways. A 200 x 100 picture has aspect
        // 2, so in a 100 x 100 rect it gets min(50, 100) = 50, is drawn 100 x 50 and starts 25
        // pixels down.
        const float fit = std::min(rect.w / aspect, rect.h);
        dest.w = std::round(fit * aspect);
        dest.h = std::round(fit);
        dest.x = std::round(rect.x + (rect.w - dest.w) / 2);
        dest.y = std::round(rect.y + (rect.h - dest.h) / 2);
    }
    if (radius >= 1) {
        // The corner triangles address the file's whole texture by coordinates, so this path asks
        // for the full picture, not one made for the drawn size.
        if (const std::optional<PictureTexture> whole = m_pictures.Get(*image.picture))
            DrawRounded(whole->texture, &whole->source, whole->width, whole->height, dest, radius, color);
        return;
    }
    const std::optional<PictureTexture> sized =
        m_pictures.Get(*image.picture, static_cast<int>(dest.w), static_cast<int>(dest.h));
    if (!sized) return;
    // Opaque pixels need no blending, which saves the software renderer most of the copy.
    SDL_SetTextureBlendMode(sized->texture,
                            sized->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Modulate(sized->texture, color);
    SDL_RenderCopyF(r, sized->texture, &sized->source, &dest);
    // The texture belongs to the cache, and DrawRounded and DrawMesh use such textures without
    // setting a blend mode, so blending is turned back on for them.
    SDL_SetTextureBlendMode(sized->texture, SDL_BLENDMODE_BLEND);
}

// Without a texture, fills the body rects and copies quarters of a disc into the corners. With
// one, copies the matching parts of the picture into the body and draws the corners as triangles.
void SceneDrawer::DrawRounded(SDL_Texture* texture, const SDL_Rect* source, int textureW, int textureH,
                              const SDL_FRect& rect, float radius, SDL_Color color) {
    SDL_Renderer* r = m_renderer.get();
    if (!texture) {
        m_rounded.Build(rect, radius, color, nullptr);
        SDL_Texture* disc = m_corners.Disc(m_rounded.radius);
        SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectsF(r, m_rounded.body, m_rounded.bodyCount);
        if (!disc) return;
        Modulate(disc, color);
        for (int i = 0; i < 4; ++i)
            SDL_RenderCopyF(r, disc, &m_rounded.cornerSources[i], &m_rounded.corners[i]);
        return;
    }
    UvMap uv;
    // Maps drawn pixels to texture coordinates. A source 64 wide at x 32 of a 256-wide texture,
    // drawn 128 wide, starts at 0.125 and advances 64 / 128 / 256 a pixel, which is half a source
    // pixel.
    uv.u0 = static_cast<float>(source->x) / static_cast<float>(textureW);
    uv.v0 = static_cast<float>(source->y) / static_cast<float>(textureH);
    uv.du = static_cast<float>(source->w) / rect.w / static_cast<float>(textureW);
    uv.dv = static_cast<float>(source->h) / rect.h / static_cast<float>(textureH);
    m_rounded.Build(rect, radius, color, &uv);
    Modulate(texture, color);
    for (int i = 0; i < m_rounded.bodyCount; ++i) {
        const SDL_FRect& b = m_rounded.body[i];
        // Turns the body rect's offset and size back into source pixels: at half a source pixel
        // for each drawn one, 10 pixels in from the left is 5 in the source.
        const SDL_Rect part{source->x + static_cast<int>(std::lround((b.x - rect.x) * uv.du * textureW)),
                            source->y + static_cast<int>(std::lround((b.y - rect.y) * uv.dv * textureH)),
                            static_cast<int>(std::lround(b.w * uv.du * textureW)),
                            static_cast<int>(std::lround(b.h * uv.dv * textureH))};
        SDL_RenderCopyF(r, texture, &part, &b);
    }
    if (m_rounded.fanIndices.empty()) return;
    Modulate(texture, SDL_Color{255, 255, 255, 255});  // the vertices carry the colour
    SDL_RenderGeometry(r, texture, m_rounded.fanVertices.data(),
                       static_cast<int>(m_rounded.fanVertices.size()), m_rounded.fanIndices.data(),
                       static_cast<int>(m_rounded.fanIndices.size()));
    SDL_RenderGeometry(r, texture, m_rounded.rimVertices.data(),
                       static_cast<int>(m_rounded.rimVertices.size()), m_rounded.rimIndices.data(),
                       static_cast<int>(m_rounded.rimIndices.size()));
}

// Answers from what DrawText recorded at its last drawing of this object. A text never drawn, or
// whose words or font size have changed since, has no answer.
std::optional<TextLayout> SceneDrawer::LaidOut(const Text& text) const {
    const auto it = m_laidOut.find(&text);
    if (it == m_laidOut.end() || it->second.text != text.text || it->second.fontSize != text.fontSize)
        return std::nullopt;
    return it->second;
}

void SceneDrawer::DrawText(const Text& text, const SDL_FRect& rect, float scale) {
    if (text.text.empty() || text.color.a < kInvisible || rect.w < 1 || rect.h < 1) return;
    // The request is in whole pixels: font size 24 at scale 1.5 asks for 36.
    const TextRequest request{text.text,
                              static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)),
                              static_cast<int>(rect.w),
                              static_cast<int>(rect.h),
                              text.bold,
                              AlignOf(text.alignment)};
    const TextImage image = m_texts.Get(request);
    // Both the size asked for and the size used are recorded, and this comes before the texture
    // check, so LaidOut can also answer for a text that got no texture.
    m_laidOut[&text] = {text.text,   text.fontSize, request.pixelSize, image.pixelSize,
                        image.width, image.height,  request.boxWidth,  request.boxHeight};
    if (!image.texture) return;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    float x = rect.x + (rect.w - w) / 2;
    if (request.align == TextAlign::Left) x = rect.x;
    if (request.align == TextAlign::Right) x = rect.x + rect.w - w;
    // The texture is drawn at its own size on whole pixels, so its glyphs are not resampled and
    // blurred.
    const SDL_FRect dest{std::round(x), std::round(rect.y + (rect.h - h) / 2), w, h};
    // The outline uses the same texture in its own colour, so it goes first and the text's colour
    // is set after it.
    DrawOutline(text, image.texture, dest, scale);
    Modulate(image.texture, ToSdl(text.color));
    SDL_RenderCopyF(m_renderer.get(), image.texture, nullptr, &dest);
}

// The glyphs stamped in the outline's colour on rings around their place, filling out to its width.
void SceneDrawer::DrawOutline(const Text& text, SDL_Texture* texture, const SDL_FRect& dest, float scale) {
    const float width = text.outlineWidth * scale;
    // Offsets shorter than half a pixel round to zero, so the stamps would lie exactly under the
    // glyphs.
    if (width < 0.5f || text.outlineColor.a < kInvisible) return;
    Modulate(texture, ToSdl(text.outlineColor));
    constexpr int kSteps = 16;
    // Rings go inwards in steps of 1.5 pixels, so a wide outline has no hollow between its edge
    // and the glyphs. A width of 4 gives rings at 4, 2.5 and 1, which makes 48 copies.
    for (float radius = width; radius > 0; radius -= 1.5f) {
        for (int i = 0; i < kSteps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSteps;
            SDL_FRect at = dest;
            at.x += std::round(radius * std::cos(angle));
            at.y += std::round(radius * std::sin(angle));
            SDL_RenderCopyF(m_renderer.get(), texture, nullptr, &at);
        }
    }
}

void SceneDrawer::DrawRawImage(const RawImage& raw, const SDL_FRect& rect, const Pass& pass) {
    // A camera never draws its own target into itself.
    if (!raw.texture || raw.texture.get() == pass.target || raw.color.a < kInvisible) return;
    // If no camera has drawn to the target yet, its texture is made here and is transparent.
    SDL_Texture* texture = raw.texture->ColorTexture(m_renderer.get(), m_life);
    if (!texture) return;
    Modulate(texture, ToSdl(raw.color));
    SDL_RenderCopyF(m_renderer.get(), texture, nullptr, &rect);
}

void SceneDrawer::DrawFigure(const Item& item, const Pass& pass) {
    const auto& figure = static_cast<const SkeletonAnimation&>(*item.component);
    // The kept picture already has the figure's scale and colour in it, so a plain copy to the
    // rect set by ListFigure is enough.
    if (item.pose) {
        SDL_Texture* texture = item.pose->texture.get();
        SDL_RenderCopyF(m_renderer.get(), texture, nullptr, &item.rect);
        return;
    }
    const CanvasView& view = pass.view;
    // Without a kept picture the mesh is built on each drawing and placed at the exact position,
    // not on whole pixels.
    figure.BuildMesh(m_mesh);
    DrawMesh(view.offsetX + item.position.x * view.scale, view.offsetY + item.position.y * view.scale,
             item.worldScale.x * view.scale, item.worldScale.y * view.scale);
}

// Returns the kept picture of the figure's current pose or paints a new one: builds the mesh,
// measures it, fills its pixels, uploads them and stores the texture under the key. Null when
// there is nothing to paint, the box is too large or a step fails.
const PosePicture* SceneDrawer::PoseOf(const SkeletonAnimation& figure, float scaleX, float scaleY) {
    // KeyOf fills m_poseKey, and Insert stores the picture under it at the end, so nothing between
    // the two may change it.
    const std::uint64_t hash = PoseCache::KeyOf(figure, scaleX, scaleY, m_poseKey);
    if (const PosePicture* kept = m_poses.Find(hash, m_poseKey)) return kept;
    figure.BuildMesh(m_mesh);
    if (m_mesh.indices.empty()) return nullptr;
    // Measured in pixels from the figure's origin, after scaling. Each vertex is tested against
    // both ends, so a negative scale, which swaps left and right, gives the right box too.
    float minX = m_mesh.vertices[0].position.x * scaleX, maxX = minX;
    float minY = m_mesh.vertices[0].position.y * scaleY, maxY = minY;
    for (const FigureVertex& v : m_mesh.vertices) {
        minX = std::min(minX, v.position.x * scaleX);
        maxX = std::max(maxX, v.position.x * scaleX);
        minY = std::min(minY, v.position.y * scaleY);
        maxY = std::max(maxY, v.position.y * scaleY);
    }
    // A pixel of margin on every side leaves room for edges that touch the next pixel. From -10.3
    // to 20.2, x0 is -12 and the width is 21 + 1 + 12 = 34.
    const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    const int w = static_cast<int>(std::ceil(maxX)) + 1 - x0, h = static_cast<int>(std::ceil(maxY)) + 1 - y0;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;

    m_posePixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // Both ways shift the origin by -x0, -y0 so the box starts at pixel 0, 0, and both leave their
    // result in m_posePixels. The renderer is used only when FillSolidMesh declines the mesh.
    if (!FillSolidMesh(m_mesh, -x0, -y0, scaleX, scaleY, m_posePixels.data(), w, h) &&
        !PaintMeshByRenderer(-x0, -y0, w, h, scaleX, scaleY))
        return nullptr;

    // Drawn over nothing, translucent pixels hold their colour already multiplied by their alpha.
    for (std::uint32_t& p : m_posePixels) {
        // Alpha 0 would divide by zero, and at 255 the colour is already the straight one.
        const std::uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        const auto straight = [a](std::uint32_t c) {
            // Divides the alpha back out with rounding: 64 stored at alpha 128 gives (16320 + 64)
            // / 128 = 128. The cap catches a stored value slightly above its alpha, such as 129 at
            // 128, which would give 257 and spill into the next channel.
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        p = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
    }
    sdl::TexturePtr texture(
        SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, m_posePixels.data(), w * 4) != 0)
        return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The box goes with the texture, because ListFigure needs its offset from the origin to place
    // the picture.
    return m_poses.Insert(hash, m_poseKey, PosePicture{std::move(texture), SDL_Rect{x0, y0, w, h}});
}

// Draws m_mesh into a scratch texture and reads the w x h corner back into m_posePixels, which
// PoseOf has already sized.
bool SceneDrawer::PaintMeshByRenderer(int x, int y, int w, int h, float scaleX, float scaleY) {
    SDL_Renderer* r = m_renderer.get();
    int scratchW = 0, scratchH = 0;
    if (m_poseScratch) SDL_QueryTexture(m_poseScratch.get(), nullptr, nullptr, &scratchW, &scratchH);
    if (scratchW < w || scratchH < h) {
        // The new scratch keeps the larger of old and new on each axis: 100 x 300 asked for 200 x
        // 100 becomes 200 x 300. Tall and wide figures taking turns then do not make it anew every
        // time.
        m_poseScratch.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              std::max(w, scratchW), std::max(h, scratchH)));
        if (!m_poseScratch) return false;
    }
    // This runs while a pass is being listed, when a camera's target may already be set, so target
    // and clip are put back at the end.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_SetRenderTarget(r, m_poseScratch.get());
    SDL_RenderSetClipRect(r, nullptr);
    const SDL_Rect area{0, 0, w, h};
    // Clears only the corner about to be used. Blending must be off, since blending a transparent
    // colour would leave the previous figure in place.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &area);
    DrawMesh(static_cast<float>(x), static_cast<float>(y), scaleX, scaleY);
    // Reading takes from the current target, so it has to come before the old one is restored.
    const bool read =
        SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, m_posePixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    return read;
}

// Draws the mesh that BuildMesh last left in m_mesh, with its origin at `x`, `y`. Batches and
// their triangles keep their order, since later ones cover earlier ones.
void SceneDrawer::DrawMesh(float x, float y, float scaleX, float scaleY) {
    if (m_mesh.indices.empty()) return;
    SDL_Renderer* r = m_renderer.get();
    m_vertices.resize(m_mesh.vertices.size());
    for (std::size_t i = 0; i < m_mesh.vertices.size(); ++i) {
        const FigureVertex& v = m_mesh.vertices[i];
        m_vertices[i] = SDL_Vertex{
            {x + v.position.x * scaleX, y + v.position.y * scaleY}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}};
    }
    const int vertexCount = static_cast<int>(m_vertices.size());
    for (const FigureBatch& batch : m_mesh.batches) {
        if (batch.indexCount <= 0) continue;
        const int* indices = m_mesh.indices.data() + batch.firstIndex;
        if (batch.picture) {
            const std::optional<PictureTexture> picture = m_pictures.Get(*batch.picture);
            // A picture that cannot be had leaves out its own batch; the rest of the figure is
            // still drawn.
            if (!picture) continue;
            Modulate(picture->texture, SDL_Color{255, 255, 255, 255});
            // Coordinates across the picture, into its part of the file.
            const float u0 = static_cast<float>(picture->source.x) / static_cast<float>(picture->width);
            const float v0 = static_cast<float>(picture->source.y) / static_cast<float>(picture->height);
            const float du = static_cast<float>(picture->source.w) / static_cast<float>(picture->width);
            const float dv = static_cast<float>(picture->source.h) / static_cast<float>(picture->height);
            // Coordinates are computed from the mesh's own, not from those in m_vertices, so a
            // vertex that several triangles share, or batches with different pictures, is not
            // mapped twice.
            for (int i = 0; i < batch.indexCount; ++i) {
                const std::size_t k = static_cast<std::size_t>(indices[i]);
                m_vertices[k].tex_coord = {u0 + m_mesh.vertices[k].uv.x * du,
                                           v0 + m_mesh.vertices[k].uv.y * dv};
            }
            SDL_RenderGeometry(r, picture->texture, m_vertices.data(), vertexCount, indices,
                               batch.indexCount);
            continue;
        }
        // Runs of opaque triangles skip blending: the software renderer blends each triangle
        // through a scratch surface of its own.
        const auto opaque = [&](int t) {
            return m_vertices[indices[t]].color.a == 255 && m_vertices[indices[t + 1]].color.a == 255 &&
                   m_vertices[indices[t + 2]].color.a == 255;
        };
        // Splits the batch wherever opaque and translucent triangles meet. Two opaque, one
        // translucent and one opaque triangle make three calls, for indices 0 to 6, 6 to 9 and 9
        // to 12.
        for (int start = 0; start + 2 < batch.indexCount;) {
            const bool solid = opaque(start);
            int end = start + 3;
            while (end + 2 < batch.indexCount && opaque(end) == solid) end += 3;
            SDL_SetRenderDrawBlendMode(r, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, nullptr, m_vertices.data(), vertexCount, indices + start, end - start);
            start = end;
        }
    }
}

// Writes the current render target's pixels, which after DrawFrame is the screen. Each failure
// returns false with its reason in `error`; on success `error` is left as it was.
bool SceneDrawer::SavePng(const std::string& file, std::string& error) {
    SDL_Renderer* r = m_renderer.get();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("cannot read the screen size: ") + SDL_GetError();
        return false;
    }
    sdl::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    // Rows are written at the surface's own pitch, which can exceed three bytes a pixel because
    // SDL pads surface rows.
    if (!shot || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the screen: ") + SDL_GetError();
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> png = EncodePng(shot.get());
    if (!png) {
        error = "cannot encode " + file + ": " + IMG_GetError();
        return false;
    }
    // Turns the writer's exception into the same false and message as the other failures.
    try {
        AtomicFile::Write(file, *png);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
