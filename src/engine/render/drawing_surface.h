#pragma once
// What the window's drawing surface holds beside its colours. The game draws flat pictures in
// order and never tests depth, so in the browser the WebGL context is asked for with no depth
// buffer: SDL's default of 16 bits would make one the size of the screen (1170 x 2532 on a 3x
// phone) that nothing reads. The desktop keeps SDL's defaults.

namespace engine::DrawingSurface {

// Before the window is made. Main thread.
void AskForColourOnly();

}  // namespace engine::DrawingSurface
