/*
 * Averages a picture down while its rows arrive. The constructor fixes which source columns each
 * target column covers, AddRow adds a row's alpha-weighted colours to one sum per target column,
 * and EmitRow turns the sums into pixels, clears them and moves to the next target row.
 */
#include "engine/render/row_shrinker.h"

#include <algorithm>

namespace engine {

RowShrinker::RowShrinker(const SDL_PixelFormat& format, const SDL_Rect& part, int width, int height,
                         Uint32* out, int pitch)
    : m_bytes(format.BytesPerPixel),
      m_r{format.Rmask, format.Rshift},
      m_g{format.Gmask, format.Gshift},
      m_b{format.Bmask, format.Bshift},
      m_a{format.Amask, format.Ashift},
      m_part(part),
      m_width(width),
      m_height(height),
      m_out(out),
      m_pitch(pitch) {
    // A refused layout or size leaves m_valid false, so AddRow does nothing and Done stays false.
    if (m_bytes < 3 || format.BitsPerPixel < 24 || width <= 0 || height <= 0 || width > part.w ||
        height > part.h)
        return;
    m_valid = out != nullptr;
    m_x0.resize(static_cast<std::size_t>(width) + 1);
    // Ten source columns onto four give 0, 2, 5, 7 and 10; the extra entry ends the last column.
    for (int x = 0; x <= width; ++x) m_x0[static_cast<std::size_t>(x)] = part.x + x * part.w / width;
    m_sums.resize(static_cast<std::size_t>(width));
}

void RowShrinker::AddRow(int y, const std::uint8_t* pixels) {
    if (!m_valid || m_row >= m_height || y < m_part.y) return;
    // Target row r covers the source rows from part.y + r * part.h / height up to the next's.
    while (m_row < m_height && y >= m_part.y + (m_row + 1) * m_part.h / m_height) EmitRow();
    if (m_row >= m_height) return;
    for (int x = 0; x < m_width; ++x) {
        Sum& s = m_sums[static_cast<std::size_t>(x)];
        const int left = m_x0[static_cast<std::size_t>(x)];
        const int right = std::max(left + 1, m_x0[static_cast<std::size_t>(x) + 1]);
        const std::uint8_t* p = pixels + left * m_bytes;
        for (int sx = left; sx < right; ++sx, p += m_bytes) {
            Uint32 v = p[0] | p[1] << 8 | p[2] << 16;
            if (m_bytes == 4) v |= static_cast<Uint32>(p[3]) << 24;
            const Uint32 alpha = m_a.mask ? m_a.Of(v) : 255;
            s.r += m_r.Of(v) * alpha;
            s.g += m_g.Of(v) * alpha;
            s.b += m_b.Of(v) * alpha;
            s.a += alpha;
            ++s.n;
        }
    }
    // Emitting on the closing row lets Done turn true without a further call.
    if (y + 1 == m_part.y + (m_row + 1) * m_part.h / m_height) EmitRow();
}

void RowShrinker::EmitRow() {
    Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(m_out) + m_row * m_pitch);
    for (int x = 0; x < m_width; ++x) {
        Sum& s = m_sums[static_cast<std::size_t>(x)];
        // Alpha is averaged over the pixels, colour over the alpha: opaque red beside a clear
        // pixel gives alpha 128 and red still 255. A fully clear sum divides by one, not zero.
        const Uint64 n = std::max<Uint64>(s.n, 1), w = std::max<Uint64>(s.a, 1);
        row[x] = static_cast<Uint32>((s.a + n / 2) / n) << 24 | static_cast<Uint32>((s.r + w / 2) / w) << 16 |
                 static_cast<Uint32>((s.g + w / 2) / w) << 8 | static_cast<Uint32>((s.b + w / 2) / w);
        s = {};
    }
    ++m_row;
}

}  // namespace engine
