#pragma once
// The part of the window clear of a phone's notch, rounded corners and system bars, as insets in
// window points. A browser tells it through CSS (env(safe-area-inset-*)) once the page asks to
// cover the whole screen (viewport-fit=cover); a desktop window has none.

#include "engine/render/canvas_view.h"

namespace engine::SafeArea {

// Read afresh each time: turning the phone moves the notch. Main thread.
Insets WindowInsets();

}  // namespace engine::SafeArea
