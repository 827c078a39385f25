#include <emscripten/emscripten.h>

#include "engine/render/safe_area.h"

namespace engine::SafeArea {
namespace {

// CSS reports env() only through a property: an invisible element padded by it, made once.
int Inset(int side) {
    // (Double quotes only: the preprocessor reads this JavaScript first.)
    return EM_ASM_INT(
        {
            var probe = document.getElementById("meowsum-safe-area");
            if (!probe) {
                probe = document.createElement("div");
                probe.id = "meowsum-safe-area";
                probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
                                      "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                                      "env(safe-area-inset-bottom) env(safe-area-inset-left)";
                document.body.appendChild(probe);
            }
            var style = getComputedStyle(probe);
            var value = $0 == 0   ? style.paddingTop
                        : $0 == 1 ? style.paddingRight
                        : $0 == 2 ? style.paddingBottom
                                  : style.paddingLeft;
            return Math.round(parseFloat(value) || 0);
        },
        side);
}

}  // namespace

Insets WindowInsets() {
    return {Inset(0), Inset(1), Inset(2), Inset(3)};
}

}  // namespace engine::SafeArea
