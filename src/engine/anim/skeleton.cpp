/*
 * Holds one figure's pose and turns it into coloured triangles. Reset picks the attachment and
 * fill for each slot and sizes the pose arrays; after that, callers change the local bone poses
 * and slot tints, call UpdateWorldTransforms, and then BuildMesh. Without that middle call the
 * mesh shows the previous bone transforms. Bones, slots, tints and looks are matched by index, so
 * their arrays must keep the sizes Reset gave them.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>

namespace engine {

namespace {
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// A given skin must belong to this data, because m_skin is a bare pointer that stays valid through
// the shared ownership in m_data. Data must have at least one skin; the first is the default.
void Skeleton::Reset(std::shared_ptr<const FigureData> data, const Skin* skin) {
    m_data = std::move(data);
    m_skin = !m_data ? nullptr : skin ? skin : &m_data->skins.front();
    m_looks.clear();
    if (!m_data) {
        m_bones.clear();
        m_world.clear();
        m_tints.clear();
        return;
    }
    const Skin& fallback = m_data->skins.front();
    for (std::size_t i = 0; i < m_data->slots.size(); ++i) {
        const SlotData& slot = m_data->slots[i];
        const int index = static_cast<int>(i);
        SlotLook look;
        if (!slot.attachment.empty()) {
            look.attachment = m_skin->Find(index, slot.attachment);
            // A skin may leave out attachments it doesn't change; those come from the first skin.
            // A slot found in neither keeps null and is not drawn.
            if (!look.attachment) look.attachment = fallback.Find(index, slot.attachment);
        }
        if (auto it = m_skin->fills.find(index); it != m_skin->fills.end()) {
            look.hasFill = true;
            look.fill = it->second;
        }
        m_looks.push_back(look);
    }
    m_bones.resize(m_data->bones.size());
    m_world.resize(m_data->bones.size());
    m_tints.resize(m_data->slots.size());
    SetToSetupPose();
    UpdateWorldTransforms();
}

void Skeleton::SetToSetupPose() {
    if (!m_data) return;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& b = m_data->bones[i];
        m_bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (std::size_t i = 0; i < m_tints.size(); ++i) m_tints[i] = m_data->slots[i].color;
}

void Skeleton::UpdateWorldTransforms() {
    if (!m_data) return;
    // One forward pass suffices only if a parent has a lower index than its children. A bone
    // listed before its parent would be combined with the parent's transform from the previous
    // update.
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BonePose& p = m_bones[i];
        const Affine local = Affine::FromParts(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        const int parent = m_data->bones[i].parent;
        m_world[i] = parent < 0 ? local : m_world[static_cast<std::size_t>(parent)] * local;
    }
}

template <class Visit>
void Skeleton::ForEachDrawnShape(Color tint, Visit&& visit) const {
    for (std::size_t i = 0; i < m_looks.size(); ++i) {
        const SlotLook& look = m_looks[i];
        if (!look.attachment) continue;
        const Color slotTint = Multiply(m_tints[i], tint);
        if (slotTint.a <= 0) continue;
        const Affine& world = m_world[static_cast<std::size_t>(m_data->slots[i].bone)];
        for (const Shape& shape : look.attachment->shapes) {
            // A shape that names a picture but has none loaded is skipped rather than drawn as a
            // plain coloured area.
            if (!shape.picturePath.empty() && !shape.picture) continue;
            // A skin's fill replaces the shape's own colour, and tints multiply on top: fill alpha
            // 1, slot alpha 0.5 and tint alpha 0.5 give 0.25.
            const Color c = Multiply(look.hasFill ? look.fill : shape.color, slotTint);
            if (c.a > 0) visit(shape, world, c);
        }
    }
}

void Skeleton::BuildMesh(FigureMesh& mesh, Color tint) const {
    mesh.batches.clear();
    if (!m_data) {
        mesh.vertices.clear();
        mesh.indices.clear();
        return;
    }
    // Sized first: a frame drawing as much as the last one resizes nothing.
    std::size_t vertexCount = 0, indexCount = 0;
    ForEachDrawnShape(tint, [&](const Shape& shape, const Affine&, Color) {
        vertexCount += shape.points.size();
        indexCount += shape.indices.size();
    });
    mesh.vertices.resize(vertexCount);
    mesh.indices.resize(indexCount);
    FigureVertex* vertex = mesh.vertices.data();
    int* index = mesh.indices.data();
    int base = 0;
    // This pass must visit the same shapes as the counting pass, since the raw pointers write
    // without bounds checks. Both use the same tint and unchanged state, which guarantees that.
    ForEachDrawnShape(tint, [&](const Shape& shape, const Affine& world, Color c) {
        const int first = static_cast<int>(index - mesh.indices.data());
        // Only neighbouring shapes share a batch, so draw order is kept: pictures A, A, B, A make
        // three batches.
        if (mesh.batches.empty() || mesh.batches.back().picture != shape.picture)
            mesh.batches.push_back({shape.picture, first, 0});
        const std::uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
        for (std::size_t p = 0; p < shape.points.size(); ++p)
            *vertex++ = {world.Apply(shape.points[p]), r, g, b, a, shape.uvs[p]};
        // Shape indices count from the shape's own first point. After a shape with 4 points, index
        // 0 of the next one becomes 4.
        for (std::uint16_t i : shape.indices) *index++ = base + i;
        base += static_cast<int>(shape.points.size());
        mesh.batches.back().indexCount += static_cast<int>(shape.indices.size());
    });
}

}  // namespace engine
