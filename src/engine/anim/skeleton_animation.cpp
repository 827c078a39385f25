/*
 * Builds a posed figure from its data, drives it from game time and asks the engine for redraws
 * when it moves. Initialize fills the skeleton and the animation state from one shared figure, and
 * most entry points build lazily through EnsureBuilt. Each LateUpdate advances the state, poses
 * the skeleton through ApplyPose or StepOnBeat, and only then reports completions, since a
 * listener may change or destroy the component. m_samples records what the pose was made from, and
 * comparing it before and after a step tells whether the picture changed.
 */
#include "engine/anim/skeleton_animation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/figure_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// SkinName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoSkin;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (m_built && !overwrite) return;
    m_built = true;  // one attempt per rebuild, so a missing figure is reported once
    const std::string where = GetObject() ? GetObject()->Path() : std::string("?");
    // Loading comes before anything shown is touched, so if it throws, the old skeleton, state and
    // overlay are still in place.
    std::shared_ptr<const FigureData> data = figure.empty() ? nullptr : Figures::Load(figure);
    if (!data && !figure.empty())
        Log::Warning("SkeletonAnimation on " + where + ": no figure '" + figure + "'");

    const Skin* skin = nullptr;
    if (data) {
        skin = data->FindSkin(initialSkinName.empty() ? std::string_view("default") : initialSkinName);
        if (!skin) {
            Log::Warning("SkeletonAnimation on " + where + ": no skin '" + initialSkinName + "' in " +
                         data->source + "; wearing \"default\"");
            skin = &data->skins.front();
        }
    }
    m_skeleton.Reset(data, skin);
    m_state.Reset(data);
    m_samples.clear();
    // The old overlay pointer belonged to the previous figure, so it is looked up again by name. A
    // figure without that animation gets null, but the name stays for a later rebuild.
    m_overlay = data && !m_overlayName.empty() ? data->FindAnimation(m_overlayName) : nullptr;
    if (!data) return;
    // Name and loop flag come from the same source: the figure's own pair, or this component's
    // pair.
    const bool own = startingAnimation.empty();
    const std::string& start = own ? data->startingAnimation : startingAnimation;
    if (!start.empty()) m_state.SetAnimation(0, start, own ? data->startingLoop : startingLoop);
}

void SkeletonAnimation::EnsureBuilt() {
    if (!m_built) Initialize(false);
}

AnimationState& SkeletonAnimation::State() {
    EnsureBuilt();
    return m_state;
}

const std::string& SkeletonAnimation::SkinName() const {
    return m_skeleton.WornSkin() ? m_skeleton.WornSkin()->name : kNoSkin;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) {
    EnsureBuilt();
    const FigureData* data = m_skeleton.Data();
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->duration : 0.0f;
}

void SkeletonAnimation::SetToSetupPose() {
    m_skeleton.SetToSetupPose();
    // Empty samples stand for the setup pose. The overlay is dropped from the pose too, until the
    // next ApplyPose lays it on again.
    m_samples.clear();
    m_skeleton.UpdateWorldTransforms();
}

void SkeletonAnimation::BuildMesh(FigureMesh& mesh) const {
    m_skeleton.BuildMesh(mesh, color);
}

bool SkeletonAnimation::SetOverlay(std::string_view name) {
    EnsureBuilt();
    const FigureData* data = m_skeleton.Data();
    const Animation* overlay = nullptr;
    if (!name.empty()) {
        overlay = data ? data->FindAnimation(name) : nullptr;
        if (!overlay) {
            Log::Warning("SkeletonAnimation on " + (GetObject() ? GetObject()->Path() : std::string("?")) +
                         ": no animation '" + std::string(name) + "' to hold over its pose");
            return false;
        }
    }
    // The name is compared as well, because a remembered name can have a null pointer after a
    // rebuild; clearing it must still get past this test.
    if (overlay == m_overlay && m_overlayName == name) return true;
    m_overlayName = std::string(name);
    m_overlay = overlay;
    ApplyPose();
    if (Engine* engine = GetObject() ? GetObject()->GetEngine() : nullptr) engine->MarkDirty();
    return true;
}

// The order matters: setup pose first, then the tracks, then the overlay so that it wins, and the
// world transforms last, from the finished bones.
void SkeletonAnimation::ApplyPose() {
    m_skeleton.SetToSetupPose();
    const Engine* engine = GetObject() ? GetObject()->GetEngine() : nullptr;
    m_state.Apply(m_skeleton, engine ? engine->RefreshRate() : 0, &m_samples);
    if (m_overlay) {
        // Part of what the pose was sampled from, so a cached picture of it is told apart.
        AnimationState::ApplyOne(*m_overlay, 0, m_skeleton);
        m_samples.push_back({m_overlay, 0});
    }
    m_skeleton.UpdateWorldTransforms();
}

void SkeletonAnimation::Awake() {
    // With no figure named yet, m_built stays false, so one assigned later is still built on first
    // use.
    if (!figure.empty()) Initialize(false);
}

void SkeletonAnimation::LateUpdate(float dt) {
    EnsureBuilt();
    if (m_skeleton.IsEmpty() || !m_state.HasTracks()) return;
    // Game seconds become animation microseconds: a dt of 0.02 at timeScale 0.5 gives 10000. A
    // negative scale advances by 0 and never plays backwards.
    const double scaled = static_cast<double>(dt) * static_cast<double>(timeScale) * 1e6;
    // Read before advancing, so the step that reaches the end of a one-shot is still posed and its
    // completion reported.
    const bool moving = m_state.IsMoving();
    m_state.Advance(scaled > 0 ? std::llround(scaled) : 0);
    if (!moving) return;  // a one-shot held on its last frame: nothing to redraw or report
    Engine* engine = GetObject()->GetEngine();
    if (beat > 0 && engine) {
        StepOnBeat(*engine);
    } else {
        if (engine) engine->MarkDirty();  // the window redraws moving figures
        ApplyPose();
    }

    // Listeners may rebuild, replay, clear or destroy this figure; `life` outlives it.
    const std::shared_ptr<LifeToken> life = Life();
    const std::uint64_t generation = m_state.Generation();
    m_state.DispatchCompletions(life);
    if (!life->alive) return;
    // A new animation shows its first frame now; cleared tracks keep the pose they left.
    if (m_state.Generation() != generation && m_state.HasTracks()) {
        ApplyPose();
        if (engine) engine->MarkDirty();
    }
}

void SkeletonAnimation::StepOnBeat(Engine& engine) {
    const std::vector<PoseSample> before = m_samples;
    ApplyPose();
    // This is animation time, while the engine is asked in game time: 100000 at timeScale 2 means
    // a frame in 50000 microseconds. A scale of 0 or less never reaches the next beat and must not
    // be divided by.
    const std::optional<std::int64_t> next = m_state.MicrosToNextBeat(beat);
    const double scale = static_cast<double>(timeScale);
    if (!next || scale <= 0) {
        if (m_samples != before) engine.MarkDirty();
        return;
    }
    // Game time is whole microseconds: round up, so the frame asked for lands on the change.
    const auto us = static_cast<std::int64_t>(std::ceil(static_cast<double>(*next) / scale));
    // Equal samples mean equal triangles, so an unchanged pose only asks for a frame in time for
    // the next beat.
    if (m_samples != before)
        engine.MarkDirtyUntil(us);
    else
        engine.RequestFrameWithin(us);
}

void SkeletonAnimation::Fields(FieldVisitor& v) {
    v.Field("figure", figure);
    v.Field("initialSkinName", initialSkinName);
    v.Field("startingAnimation", startingAnimation);
    v.Field("startingLoop", startingLoop);
    v.Field("timeScale", timeScale);
    v.Field("beat", beat);
    v.Field("color", color);
    v.Show("skin", [this] { return nlohmann::json(SkinName()); });
    v.Show("animation", [this] {
        // An empty name, when track 0 has no current animation, is shown as null.
        const std::string& name = m_state.CurrentName(0);
        return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
    });
    v.Show("loop", [this] { return nlohmann::json(m_state.CurrentLoop(0)); });
    v.Show("overlay", [this] { return nlohmann::json(m_overlayName); });
    v.Show("time", [this] { return nlohmann::json(m_state.TrackTime(0)); });
    v.Show("durations", [this] {
        nlohmann::json out = nlohmann::json::object();
        if (const FigureData* data = m_skeleton.Data())
            for (const Animation& a : data->animations) out[a.name] = a.duration;
        return out;
    });
}

}  // namespace engine
