#pragma once
// A posed instance of a figure: bone transforms, slot tints, and the attachments of the skin it
// wears. Animations write the pose (animation_state.h); this turns it into triangles. Holds no
// clock and calls nobody back.

#include <memory>
#include <vector>

#include "engine/anim/affine.h"
#include "engine/anim/figure.h"
#include "engine/anim/figure_mesh.h"

namespace engine {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

class Skeleton {
public:
    // Wears `skin` (one of `data`'s skins; null: the default one) in the setup pose; null data
    // empties the skeleton.
    void Reset(std::shared_ptr<const FigureData> data, const Skin* skin);
    bool IsEmpty() const { return m_data == nullptr; }
    const FigureData* Data() const { return m_data.get(); }
    const Skin* WornSkin() const { return m_skin; }

    void SetToSetupPose();
    std::vector<BonePose>& Bones() { return m_bones; }
    std::vector<Color>& SlotTints() { return m_tints; }
    const std::vector<Color>& SlotTints() const { return m_tints; }
    // After the pose changed: recomputes each bone's transform in figure space.
    void UpdateWorldTransforms();
    const Affine& BoneWorld(int bone) const { return m_world[static_cast<std::size_t>(bone)]; }

    // Triangles of the current pose, every colour multiplied by `tint`; fully transparent
    // slots are left out.
    void BuildMesh(FigureMesh& mesh, Color tint) const;

private:
    // Calls visit(shape, bone transform, final colour) for each shape drawn, in draw order.
    template <class Visit>
    void ForEachDrawnShape(Color tint, Visit&& visit) const;

    struct SlotLook {
        const Attachment* attachment = nullptr;
        bool hasFill = false;
        Color fill;
    };

    std::shared_ptr<const FigureData> m_data;
    const Skin* m_skin = nullptr;
    std::vector<BonePose> m_bones;
    std::vector<Affine> m_world;
    std::vector<Color> m_tints;
    std::vector<SlotLook> m_looks;
};

}  // namespace engine
