/*
 * Keeps painted pictures of poses in a list ordered by last use, with a map from hash to list
 * entry for quick lookup. A caller starts the frame with BeginFrame, gets key and hash from KeyOf,
 * tries Find, and on a miss paints the picture and passes it to Insert with the same key and hash.
 * The frame number on each entry keeps this frame's pictures from being dropped for space.
 */
#include "engine/render/pose_cache.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/byte_hash.h"

namespace engine {

namespace {

std::uint8_t Byte(float v) {
    // Clamped before rounding, so 0.5 becomes 128 and values above 1 become 255.
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
}

}  // namespace

std::uint64_t PoseCache::KeyOf(const SkeletonAnimation& figure, float scaleX, float scaleY, PoseKey& key) {
    const Skeleton& pose = figure.CurrentPose();
    key.figure = pose.Data();
    key.skin = pose.WornSkin();
    const Color& c = figure.color;
    key.tint = static_cast<std::uint32_t>(Byte(c.r)) << 24 | static_cast<std::uint32_t>(Byte(c.g)) << 16 |
               static_cast<std::uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
    key.scaleX = scaleX;
    key.scaleY = scaleY;
    key.samples = figure.PoseSamples();
    // The hash covers the same fields that PoseKey compares; a new field belongs in both.
    ByteHash h;
    h.Add(key.figure);
    h.Add(key.skin);
    h.Add(key.tint);
    h.Add(key.scaleX);
    h.Add(key.scaleY);
    for (const PoseSample& s : key.samples) {
        h.Add(s.animation);
        h.Add(s.atUs);
    }
    return h.Value();
}

const PosePicture* PoseCache::Find(std::uint64_t hash, const PoseKey& key) {
    auto it = m_byHash.find(hash);
    // Two poses can share a hash, so the full key decides.
    if (it == m_byHash.end() || !(it->second->key == key)) return nullptr;
    // Splicing moves the entry without invalidating its iterator, so the map needs no update.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    it->second->frame = m_frame;
    return &it->second->picture;
}

const PosePicture* PoseCache::Insert(std::uint64_t hash, const PoseKey& key, PosePicture picture) {
    if (auto it = m_byHash.find(hash); it != m_byHash.end()) {  // a different pose of the same hash
        m_bytes -= it->second->bytes;
        m_entries.erase(it->second);
        m_byHash.erase(it);
    }
    // Four bytes a pixel: a box of 100 x 50 counts as 20000 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(picture.box.w) * static_cast<std::size_t>(picture.box.h) * 4;
    m_entries.push_front(Entry{hash, key, std::move(picture), bytes, m_frame});
    m_byHash[hash] = m_entries.begin();
    m_bytes += bytes;
    // Pictures of this frame are listed to be drawn: the frame may overrun the budget instead.
    while (m_bytes > m_budget && m_entries.back().frame != m_frame) {
        // The new entry carries the current frame, so the loop stops at it at the latest and the
        // list never runs empty.
        Entry& last = m_entries.back();
        m_bytes -= last.bytes;
        m_byHash.erase(last.hash);
        m_entries.pop_back();
    }
    return &m_entries.front().picture;
}

void PoseCache::Clear() {
    m_byHash.clear();
    m_entries.clear();
    m_bytes = 0;
}

}  // namespace engine
