#pragma once
// Shrinks part of a picture fed one source row at a time, top to bottom, into pixels the caller
// holds (a locked texture's, so no picture is copied on the way): each target pixel the average
// of the source pixels it covers, colours weighted by their alpha, ARGB8888. A row is summed as
// it comes, so a decoder may hand rows over and forget them: the whole picture never needs to
// exist at its full size. Reads 24- and 32-bit pixels in place. Internal to engine/render.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class RowShrinker {
public:
    // `part` of a picture whose pixels are laid out as `format` says, to `width` x `height`
    // ARGB8888 pixels at `out`, `pitch` bytes a row, no larger than `part`. Never done for
    // pixels of fewer than 24 bits.
    RowShrinker(const SDL_PixelFormat& format, const SDL_Rect& part, int width, int height, Uint32* out,
                int pitch);

    // Source row `y` of the picture, its pixels from the first column on; rows outside `part`
    // are passed over. Rows come in order.
    void AddRow(int y, const std::uint8_t* pixels);
    // The part's last row is in: every target pixel is written.
    bool Done() const { return m_valid && m_row == m_height; }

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
    Uint32* m_out;
    int m_pitch;
    bool m_valid = false;
};

}  // namespace engine
