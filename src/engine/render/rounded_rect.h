#pragma once
// A rounded rectangle cut into pieces the SDL renderer draws cheaply: up to three plain body
// rects and four corner squares. Plain fills take the corners from an anti-aliased disc texture
// (corner_masks.h); a picture takes them as triangle fans with a one-pixel rim that fades to
// transparent. Pixel units; storage is reused between builds. Internal to engine/render.

#include <SDL.h>

#include <vector>

namespace engine {

// Texture coordinates of the rect's top-left pixel and their change per pixel.
struct UvMap {
    float u0 = 0, v0 = 0, du = 0, dv = 0;
};

class RoundedRect {
public:
    // `rect` in whole pixels; the radius is rounded and clamped to half the shorter side. With
    // `uv`, also the corners' triangles.
    void Build(const SDL_FRect& rect, float radius, SDL_Color color, const UvMap* uv);

    int radius = 0;
    SDL_FRect body[3]{};
    int bodyCount = 0;
    SDL_FRect corners[4]{};       // top-left, top-right, bottom-right, bottom-left
    SDL_Rect cornerSources[4]{};  // the matching quarters of a 2r x 2r disc
    std::vector<SDL_Vertex> fanVertices;
    std::vector<int> fanIndices;
    std::vector<SDL_Vertex> rimVertices;
    std::vector<int> rimIndices;

private:
    void Fan(float cx, float cy, float startAngle, SDL_Color color, const SDL_FRect& rect, const UvMap& uv);
};

}  // namespace engine
