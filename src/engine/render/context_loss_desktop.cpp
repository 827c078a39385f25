/*
 * The desktop side: nothing is watched, and a new renderer keeps its window.
 */
#include "engine/render/context_loss.h"

namespace engine::ContextLoss {

void Watch() {}

bool RenewWindowToo() {
    return false;
}

}  // namespace engine::ContextLoss
