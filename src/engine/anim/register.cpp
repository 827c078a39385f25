#include "engine/anim/register.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/timeline.h"
#include "engine/anim/tween.h"
#include "engine/core/registry.h"

namespace engine {
void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<SkeletonAnimation>();
    registry.Register<Timeline>();
    registry.Register<TweenRunner>();  // so that objects being tweened can still be copied
}
}  // namespace engine
