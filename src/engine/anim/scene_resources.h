#pragma once
// Looks up, before a scene starts, every figure and timeline clip its objects name (hidden
// templates too), so a missing or faulty one is one clear error at start-up instead of a
// figure that never shows or a timeline that never calls its handlers later in play.

namespace engine {

class Object;

// Throws AnimDataError naming the object and the resource.
void CheckAnimationResources(const Object& root);

}  // namespace engine
