#include "engine/render/scene_drawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/io/atomic_file.h"
#include "engine/io/png_encoder.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/rect_mask.h"
#include "engine/render/render_error.h"
#include "engine/render/render_texture.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

constexpr float kInvisible = 0.5f / 255;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Whole pixels, so neighbouring rects neither overlap nor leave seams.
SDL_FRect Snap(const Rect& r) {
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

void Modulate(SDL_Texture* texture, SDL_Color c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

SceneDrawer::SceneDrawer(sdl::RendererPtr renderer)
    : m_renderer(std::move(renderer)),
      m_life(std::make_shared<int>(0)),
      m_pictures(m_renderer.get()),
      m_texts(m_renderer.get()),
      m_corners(m_renderer.get()) {
    if (!m_renderer) throw RenderError("no renderer to draw with");
    FontLibrary::Get();
}

SceneDrawer::~SceneDrawer() = default;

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

void SceneDrawer::DrawFrame(Engine& engine) {
    SDL_Renderer* r = m_renderer.get();
    engine.UpdateLayout();
    m_cameras.clear();
    CollectCameras(engine.Root());

    Color screenBackground{0, 0, 0, 1};
    bool screenCamera = false;
    for (Camera* camera : m_cameras) {
        const std::shared_ptr<RenderTexture>& target = camera->ColorTarget();
        if (!target) {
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
        Pass pass{CanvasView::Fit(target->Width(), target->Height()), target.get()};
        DrawPass(engine.Root(), pass, ToClip(pass.view.CanvasPixels()));
    }

    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    m_view = CanvasView::Fit(w, h);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect canvas = ToClip(m_view.CanvasPixels());
    if (screenCamera) {
        const SDL_Color bg = ToSdl(screenBackground);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, &canvas);
    }
    DrawPass(engine.Root(), Pass{m_view, nullptr}, canvas);
    m_texts.EndFrame();
    m_pictures.EndFrame();
}

void SceneDrawer::DrawPass(Object& root, const Pass& pass, SDL_Rect clip) {
    SDL_RenderSetClipRect(m_renderer.get(), &clip);
    DrawObject(root, {0, 0, 0}, {1, 1, 1}, clip, pass);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
}

void SceneDrawer::DrawObject(Object& object, Vec3 parentPosition, Vec3 parentScale, const SDL_Rect& clip,
                             const Pass& pass) {
    if (!object.ActiveSelf() || !object.IsAlive()) return;
    const Vec3 position{parentPosition.x + object.localPosition.x * parentScale.x,
                        parentPosition.y + object.localPosition.y * parentScale.y,
                        parentPosition.z + object.localPosition.z * parentScale.z};
    const Vec3 scale{parentScale.x * object.localScale.x, parentScale.y * object.localScale.y,
                     parentScale.z * object.localScale.z};
    const float w = object.size.x * scale.x, h = object.size.y * scale.y;
    const Rect canvasRect{position.x - w / 2, position.y - h / 2, w, h};
    const Rect pixels = pass.view.ToPixels(canvasRect);
    const float pixelScale = pass.view.scale * std::min(std::abs(scale.x), std::abs(scale.y));

    SDL_Rect ownClip = clip;
    bool masked = false;
    for (auto& c : object.Components()) {
        if (c->IsAlive() && c->enabled && As<RectMask>(*c)) {
            const SDL_Rect mask = ToClip(pixels);
            if (!SDL_IntersectRect(&clip, &mask, &ownClip)) return;
            masked = true;
        }
    }
    if (masked) SDL_RenderSetClipRect(m_renderer.get(), &ownClip);

    const SDL_FRect rect = Snap(pixels);
    for (auto& c : object.Components()) {
        if (!c->IsAlive() || !c->enabled) continue;
        if (const auto* image = As<Image>(*c)) {
            DrawImage(*image, rect, pixelScale);
        } else if (const auto* text = As<Text>(*c)) {
            DrawText(*text, rect, pass.view.scale * std::abs(scale.y));
        } else if (const auto* raw = As<RawImage>(*c)) {
            DrawRawImage(*raw, rect, pass);
        } else if (const auto* figure = As<SkeletonAnimation>(*c)) {
            DrawFigure(*figure, position, scale, pass);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        DrawObject(*object.Child(i), position, scale, ownClip, pass);
    if (masked) SDL_RenderSetClipRect(m_renderer.get(), &clip);
}

void SceneDrawer::DrawImage(const Image& image, const SDL_FRect& rect, float scale) {
    if (image.color.a < kInvisible || rect.w <= 0 || rect.h <= 0) return;
    SDL_Renderer* r = m_renderer.get();
    const SDL_Color color = ToSdl(image.color);
    const float radius = image.cornerRadius * scale;
    if (!image.picture) {
        if (radius >= 1) {
            DrawRounded(nullptr, nullptr, 0, 0, rect, radius, color);
            return;
        }
        SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    const std::optional<PictureTexture> picture = m_pictures.Get(*image.picture);
    if (!picture || picture->source.w <= 0 || picture->source.h <= 0) return;
    SDL_FRect dest = rect;
    if (image.preserveAspect) {
        const float aspect = static_cast<float>(picture->source.w) / static_cast<float>(picture->source.h);
        const float fit = std::min(rect.w / aspect, rect.h);
        dest.w = std::round(fit * aspect);
        dest.h = std::round(fit);
        dest.x = std::round(rect.x + (rect.w - dest.w) / 2);
        dest.y = std::round(rect.y + (rect.h - dest.h) / 2);
    }
    if (radius >= 1) {
        DrawRounded(picture->texture, &picture->source, picture->width, picture->height, dest, radius, color);
        return;
    }
    const std::optional<PictureTexture> sized =
        m_pictures.Get(*image.picture, static_cast<int>(dest.w), static_cast<int>(dest.h));
    // Opaque pixels need no blending, which saves the software renderer most of the copy.
    SDL_SetTextureBlendMode(sized->texture,
                            sized->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Modulate(sized->texture, color);
    SDL_RenderCopyF(r, sized->texture, &sized->source, &dest);
    SDL_SetTextureBlendMode(sized->texture, SDL_BLENDMODE_BLEND);
}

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
    uv.u0 = static_cast<float>(source->x) / static_cast<float>(textureW);
    uv.v0 = static_cast<float>(source->y) / static_cast<float>(textureH);
    uv.du = static_cast<float>(source->w) / rect.w / static_cast<float>(textureW);
    uv.dv = static_cast<float>(source->h) / rect.h / static_cast<float>(textureH);
    m_rounded.Build(rect, radius, color, &uv);
    Modulate(texture, color);
    for (int i = 0; i < m_rounded.bodyCount; ++i) {
        const SDL_FRect& b = m_rounded.body[i];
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

void SceneDrawer::DrawText(const Text& text, const SDL_FRect& rect, float scale) {
    if (text.text.empty() || text.color.a < kInvisible || rect.w < 1 || rect.h < 1) return;
    const TextRequest request{text.text,
                              static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)),
                              static_cast<int>(rect.w),
                              static_cast<int>(rect.h),
                              text.bold,
                              AlignOf(text.alignment)};
    const TextImage image = m_texts.Get(request);
    if (!image.texture) return;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    float x = rect.x + (rect.w - w) / 2;
    if (request.align == TextAlign::Left) x = rect.x;
    if (request.align == TextAlign::Right) x = rect.x + rect.w - w;
    const SDL_FRect dest{std::round(x), std::round(rect.y + (rect.h - h) / 2), w, h};
    Modulate(image.texture, ToSdl(text.color));
    SDL_RenderCopyF(m_renderer.get(), image.texture, nullptr, &dest);
}

void SceneDrawer::DrawRawImage(const RawImage& raw, const SDL_FRect& rect, const Pass& pass) {
    // A camera never draws its own target into itself.
    if (!raw.texture || raw.texture.get() == pass.target || raw.color.a < kInvisible) return;
    SDL_Texture* texture = raw.texture->ColorTexture(m_renderer.get(), m_life);
    if (!texture) return;
    Modulate(texture, ToSdl(raw.color));
    SDL_RenderCopyF(m_renderer.get(), texture, nullptr, &rect);
}

void SceneDrawer::DrawFigure(const SkeletonAnimation& figure, Vec3 position, Vec3 scale, const Pass& pass) {
    figure.BuildMesh(m_mesh);
    if (m_mesh.indices.empty()) return;
    SDL_Renderer* r = m_renderer.get();
    const CanvasView& view = pass.view;
    m_vertices.resize(m_mesh.vertices.size());
    for (std::size_t i = 0; i < m_mesh.vertices.size(); ++i) {
        const FigureVertex& v = m_mesh.vertices[i];
        m_vertices[i] = SDL_Vertex{{view.offsetX + (position.x + v.position.x * scale.x) * view.scale,
                                    view.offsetY + (position.y + v.position.y * scale.y) * view.scale},
                                   {v.r, v.g, v.b, v.a},
                                   {v.uv.x, v.uv.y}};
    }
    const int vertexCount = static_cast<int>(m_vertices.size());
    for (const FigureBatch& batch : m_mesh.batches) {
        if (batch.indexCount <= 0) continue;
        const int* indices = m_mesh.indices.data() + batch.firstIndex;
        if (batch.picture) {
            const std::optional<PictureTexture> picture = m_pictures.Get(*batch.picture);
            if (!picture) continue;
            Modulate(picture->texture, SDL_Color{255, 255, 255, 255});
            // Coordinates across the picture, into its part of the file.
            const float u0 = static_cast<float>(picture->source.x) / static_cast<float>(picture->width);
            const float v0 = static_cast<float>(picture->source.y) / static_cast<float>(picture->height);
            const float du = static_cast<float>(picture->source.w) / static_cast<float>(picture->width);
            const float dv = static_cast<float>(picture->source.h) / static_cast<float>(picture->height);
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

bool SceneDrawer::SavePng(const std::string& file, std::string& error) {
    SDL_Renderer* r = m_renderer.get();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("cannot read the screen size: ") + SDL_GetError();
        return false;
    }
    sdl::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!shot || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the screen: ") + SDL_GetError();
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> png = EncodePng(shot.get());
    if (!png) {
        error = "cannot encode " + file + ": " + IMG_GetError();
        return false;
    }
    try {
        AtomicFile::Write(file, *png);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
