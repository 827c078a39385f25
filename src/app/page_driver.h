#pragma once
// The headless driver's commands for the page that runs the game in a browser: one exported
// function, meowsum_drive(line), answers each command line with the same JSON line as
// `--headless`. A screenshot is written at the next frame into the page's file system.

namespace engine {
class Engine;
class GameWindow;
}  // namespace engine

namespace app {

// From now on meowsum_drive drives this engine; both must outlive the page's calls.
void ExposeDriver(engine::Engine& engine, engine::GameWindow& window);

}  // namespace app
