#pragma once
// The skeletal figure component: shows a figure file in one of its skins and plays its
// animations. Rebuilding (Initialize) reloads the figure in `initialSkinName`, resets the
// animation state to the starting animation and drops every completion listener. Advances in
// LateUpdate, in game time. Knows nothing of what the figure depicts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/figure_mesh.h"
#include "engine/anim/skeleton.h"
#include "engine/core/component.h"

namespace engine {

class Engine;

class SkeletonAnimation final : public Component {
    ENGINE_COMPONENT(SkeletonAnimation)
public:
    std::string figure;             // resource path without extension, e.g. "figures/cat"
    std::string initialSkinName;    // worn from the next rebuild; empty: "default"
    std::string startingAnimation;  // played on track 0 at each rebuild; empty: the figure's own
    bool startingLoop = true;       // for `startingAnimation`
    float timeScale = 1;
    // Poses a second; 0: one at each of the display's refreshes. On a beat of its own the figure
    // is redrawn only when its pose changes and asks for no frame in between.
    int beat = 0;
    Color color;  // multiplies every colour of the figure

    // Rebuilds the figure; without `overwrite`, only when it has not been built yet. A missing
    // figure or skin is logged (an unknown skin wears "default"); faulty figure data throws
    // AnimDataError and keeps what was shown before.
    void Initialize(bool overwrite);
    AnimationState& State();

    bool IsLoaded() const { return !m_skeleton.IsEmpty(); }
    const std::string& SkinName() const;  // the skin worn; empty when nothing is loaded
    // Seconds of one play-through; 0 when the figure has no such animation.
    float AnimationDuration(std::string_view name);
    // An animation whose first frame is held over every pose, whatever the tracks play: a look
    // such as a face kept across loops and clears. Outside the tracks, so it reports no
    // completions and ClearTracks leaves it; it survives rebuilds. Empty: none. False, with a
    // warning and no change, when the figure has no such animation.
    bool SetOverlay(std::string_view name);
    const std::string& Overlay() const { return m_overlayName; }
    // Back to the figure's setup pose (tracks are left as they are).
    void SetToSetupPose();
    // The triangles of the current pose, tinted by `color`; reuses the mesh's storage.
    void BuildMesh(FigureMesh& mesh) const;
    const Skeleton& CurrentPose() const { return m_skeleton; }
    // What the current pose was sampled from (empty: the setup pose). With the same figure
    // data, skin and colour, equal samples mean equal triangles, so a renderer may keep a
    // picture of the pose under them.
    const std::vector<PoseSample>& PoseSamples() const { return m_samples; }

    void Awake() override;
    void LateUpdate(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    void EnsureBuilt();
    void ApplyPose();
    // Poses anew and asks for a frame at its next change: a redraw only if the pose changed.
    void StepOnBeat(Engine& engine);

    Skeleton m_skeleton;
    AnimationState m_state;
    std::string m_overlayName;
    const Animation* m_overlay = nullptr;  // m_overlayName in the figure worn
    std::vector<PoseSample> m_samples;
    bool m_built = false;
};

}  // namespace engine
