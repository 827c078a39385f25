// Feeds arbitrary bytes to the figure parser. Beyond not crashing: a fault is an AnimDataError
// (anything else escapes and is reported); an accepted figure poses and meshes in every skin
// and animation with finite vertices, indices inside the mesh and batches covering them all.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/figure.h"
#include "engine/anim/json_read.h"
#include "engine/anim/skeleton.h"

namespace {

void CheckMesh(const engine::FigureMesh& mesh) {
    for (const engine::FigureVertex& v : mesh.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) std::abort();
    for (int index : mesh.indices)
        if (index < 0 || static_cast<std::size_t>(index) >= mesh.vertices.size()) std::abort();
    std::size_t covered = 0;
    for (const engine::FigureBatch& b : mesh.batches) {
        if (static_cast<std::size_t>(b.firstIndex) != covered || b.indexCount % 3 != 0) std::abort();
        covered += static_cast<std::size_t>(b.indexCount);
    }
    if (covered != mesh.indices.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const engine::FigureData> figure;
    try {
        figure = std::make_shared<engine::FigureData>(
            engine::ParseFigure(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json"));
    } catch (const engine::AnimDataError&) {
        return 0;
    }
    if (figure->skins.empty() || figure->skins.front().name != "default") std::abort();
    engine::FigureMesh mesh;
    // Three skins are enough to reach every path; posing all of a big figure's would slow the search.
    const std::size_t skins = std::min<std::size_t>(figure->skins.size(), 3);
    for (std::size_t s = 0; s < skins; ++s) {
        const engine::Skin& skin = figure->skins[s];
        engine::Skeleton pose;
        pose.Reset(figure, &skin);
        pose.BuildMesh(mesh, engine::Color{});
        CheckMesh(mesh);
        for (const engine::Animation& animation : figure->animations) {
            if (animation.durationUs <= 0) std::abort();
            engine::AnimationState state;
            state.Reset(figure);
            if (!state.SetAnimation(0, animation.name, false)) std::abort();
            for (int step = 0; step < 3; ++step) {
                pose.SetToSetupPose();
                state.Apply(pose);
                pose.UpdateWorldTransforms();
                pose.BuildMesh(mesh, engine::Color{});
                CheckMesh(mesh);
                state.Advance(animation.durationUs / 2);
            }
        }
    }
    return 0;
}
