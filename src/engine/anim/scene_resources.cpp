/*
 * Walks the object tree once per component type and tries to load the resource each component
 * names, figures first and then clips. The first one that fails to load ends the check with an
 * exception.
 */
#include "engine/anim/scene_resources.h"

#include <string>
#include <vector>

#include "engine/anim/figure_library.h"
#include "engine/anim/json_read.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/timeline.h"
#include "engine/anim/timeline_clip.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// A faulty file throws its own AnimDataError from the loader, naming the file.
template <class T, class Load>
void CheckEach(const Object& root, std::string T::*name, const char* what, Load load) {
    // The true argument brings in components on hidden objects too.
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    for (const T* c : found)
        if (!load(c->*name))
            throw AnimDataError(c->GetObject()->Path() + ": no " + what + " '" + c->*name + "'");
}
}  // namespace

void CheckAnimationResources(const Object& root) {
    // An empty figure name passes, since SkeletonAnimation treats it as showing nothing; an empty
    // clip name on a Timeline is a fault.
    CheckEach(root, &SkeletonAnimation::figure, "figure",
              [](const std::string& path) { return path.empty() || Figures::Load(path) != nullptr; });
    CheckEach(root, &Timeline::clip, "timeline clip",
              [](const std::string& path) { return !path.empty() && TimelineClips::Load(path) != nullptr; });
}

}  // namespace engine
