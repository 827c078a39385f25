/*
 * Clamps a 64-bit value to the int range: 2147483647 + 1 stays 2147483647.
 */
#include "game/progress.h"

#include <algorithm>
#include <limits>

namespace game {

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
