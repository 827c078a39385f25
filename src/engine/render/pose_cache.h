#pragma once
// Pictures of posed figures, so that a figure of hundreds of triangles costs one copy a frame:
// kept per (figure data, skin, colour, sampled animation times, pixels per figure unit), shared
// by every figure in the same pose, bounded by the bytes of their pixels and dropped least
// recently used first. The drawer paints the missing ones; this only keeps them. Knows poses,
// not what they depict. Internal to engine/render.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class SkeletonAnimation;

// A figure's pose at a size: what its picture is kept under.
struct PoseKey {
    const void* figure = nullptr;
    const void* skin = nullptr;
    std::uint32_t tint = 0;  // the figure's colour, 8 bits a channel
    float scaleX = 0, scaleY = 0;
    std::vector<PoseSample> samples;
    friend bool operator==(const PoseKey&, const PoseKey&) = default;
};

struct PosePicture {
    sdl::TexturePtr texture;
    SDL_Rect box{};  // relative to the pixel of the figure's origin
};

class PoseCache {
public:
    // A loop posed at the display's refresh, or the cat's idle at ten poses a second, comes round
    // only after more pictures than any sensible budget holds, so kept poses pay off within a
    // frame (figures sharing a pose) and for figures that hold still, which a frame's own use
    // keeps whatever the budget: a few cat-sized pictures beside them.
    static constexpr std::size_t kDefaultBudgetBytes = 256u << 10;
    explicit PoseCache(std::size_t budgetBytes = kDefaultBudgetBytes) : m_budget(budgetBytes) {}

    // The key of `figure`'s current pose at `scaleX` x `scaleY` pixels per unit, into `key`
    // (its storage is reused); its hash.
    static std::uint64_t KeyOf(const SkeletonAnimation& figure, float scaleX, float scaleY, PoseKey& key);
    // Call before each frame's lookups: pictures found or kept in a frame stay until its end.
    void BeginFrame() { ++m_frame; }
    // The kept picture, now the most recently used; null when there is none.
    const PosePicture* Find(std::uint64_t hash, const PoseKey& key);
    // Keeps a picture, dropping the least recently used ones beyond the budget.
    const PosePicture* Insert(std::uint64_t hash, const PoseKey& key, PosePicture picture);
    void Clear();

    std::size_t Count() const { return m_entries.size(); }
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Entry {
        std::uint64_t hash;
        PoseKey key;
        PosePicture picture;
        std::size_t bytes;
        std::uint64_t frame;
    };
    std::uint64_t m_frame = 0;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> m_byHash;
};

}  // namespace engine
