#pragma once
// Puts the log window into the running program: built from the prefab prefabs/log_window of the
// resource folder, as a top-level object that survives scene changes, so every scene loaded
// after it has it too. Attach it before the first scene loads to see that scene's start-up lines.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace Debug {

// Whether the window's key and the shake show it: in a developer's run only.
enum class DeveloperKeys { Off, On };

// Returns the window already there, if any; otherwise builds it. Either way its key answers as
// `keys` says. Throws LogWindowError (or the scene loader's SceneError) naming the prefab when
// it is missing or malformed.
engine::Object* AttachLogWindow(engine::Engine& engine, DeveloperKeys keys);

}  // namespace Debug
