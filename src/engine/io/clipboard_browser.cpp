#include <emscripten/emscripten.h>

#include "engine/io/clipboard.h"

namespace engine::Clipboard {

namespace {
// The page's call: Module.meowsumShareText(text) shares the line (the system's share sheet, or
// the clipboard) and answers true when it took it. A page without it takes nothing.
EM_JS(int, PageShareText, (const char* text), {
    if (typeof Module.meowsumShareText != "function") return 0;
    try {
        return Module.meowsumShareText(UTF8ToString(text)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
}  // namespace

bool Hand(const std::string& text) {
    return PageShareText(text.c_str()) != 0;
}

}  // namespace engine::Clipboard
