/*
 * Answers each call with default insets, without asking the window system.
 */
#include "engine/render/safe_area.h"

namespace engine::SafeArea {

Insets WindowInsets() {
    return {};
}

}  // namespace engine::SafeArea
