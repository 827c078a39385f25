#pragma once
// Why a windowed start was refused, shown to the player in a message box titled as the window
// is: a game started from its desktop entry has no terminal for its standard error line. Never
// under SDL's dummy or offscreen video driver (tests, no player), which would still reach an X
// display and wait there for a click.

#include <string>

namespace engine {

// Waits until the player closes the box; returns at once where none can be shown.
void ShowRefusal(const std::string& reason);

}  // namespace engine
