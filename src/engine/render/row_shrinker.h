#pragma once
// Shrinks part of a picture fed one source row at a time, top to bottom: each target pixel the
// average of the source pixels it covers, colours weighted by their alpha, ARGB8888. A row is
// summed as it comes, so a decoder may hand rows over and forget them: the whole picture never
// needs to exist at its full size. Reads 24- and 32-bit pixels in place. Internal to
// engine/render.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/sdl_handles.h"

namespace engine {

class RowShrinker {
public:
    // `part` of a picture whose pixels are laid out as `format` says, to `width` x `height`,
    // no larger than `part`. Invalid (Take gives null) for pixels of fewer than 24 bits.
    RowShrinker(const SDL_PixelFormat& format, const SDL_Rect& part, int width, int height);

    // Source row `y` of the picture, its pixels from the first column on; rows outside `part`
    // are passed over. Rows come in order.
    void AddRow(int y, const std::uint8_t* pixels);
    // The shrunk picture, once the part's last row is in; null before, or when invalid.
    sdl::SurfacePtr Take();

private:
    struct Channel {
        Uint32 mask, shift;
        Uint32 Of(Uint32 v) const { return (v & mask) >> shift; }
    };
    struct Sum {
        Uint64 r = 0, g = 0, b = 0, a = 0, n = 0;
    };
    void EmitRow();

    int m_bytes;
    Channel m_r, m_g, m_b, m_a;
    SDL_Rect m_part;
    int m_width, m_height;
    std::vector<int> m_x0;  // the source column each target column starts at
    std::vector<Sum> m_sums;
    int m_row = 0;  // the target row being summed
    sdl::SurfacePtr m_out;
};

}  // namespace engine
