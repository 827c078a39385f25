#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/page_driver.h"
#include "app/window_loop.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/render/frame_pacer.h"

namespace app {
namespace {

struct PageLoop {
    WindowLoop* loop;
    engine::Engine* engine;
    engine::FramePacer pacer;
    int frames = 0;
    std::string language;  // the one the page was told
};

// The page's call: Module.meowsumLanguage(tag) writes the page's own texts in that language.
EM_JS(void, PageUseLanguage, (const char* language), {
    if (typeof Module.meowsumLanguage == "function") Module.meowsumLanguage(UTF8ToString(language));
});

// The page's texts follow the game's language: the one it starts in (the store's may not be
// the browser's) and each the player switches to.
void TellPageTheLanguage(PageLoop& page) {
    if (engine::Texts::Language() == page.language) return;
    page.language = engine::Texts::Language();
    PageUseLanguage(page.language.c_str());
}

void AnimationFrame(void* data) {
    auto* page = static_cast<PageLoop*>(data);
    // The sound device opens once the first frame is on screen: opening it and decoding the tune
    // would hold that frame back by a good part of a second, and the browser holds a page's
    // sound until the player's first touch anyway.
    if (page->frames++ == 1) engine::Audio().OpenDevice();
    if (!page->loop->Frame(page->pacer)) emscripten_cancel_main_loop();
    TellPageTheLanguage(*page);
}

// A hidden page is a phone app sent to the background: the game hears of it at once, while the
// page still runs, not at the next animation frame after it comes back.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* page = static_cast<PageLoop*>(data);
    page->engine->Pause(event->hidden != 0);
    if (!event->hidden) page->pacer.BeginFrame();  // the time away is not game time
    return EM_FALSE;
}

}  // namespace

int WindowLoop::Run() {
    ExposeDriver(m_engine, *m_window);
    static PageLoop page{this, &m_engine, engine::FramePacer(), 0, {}};
    emscripten_set_visibilitychange_callback(&page, EM_FALSE, VisibilityChanged);
    // 0 frames a second: the browser's animation frames pace the loop. Run returns at once (no
    // simulated infinite loop: its unwinding would run the destructors of main's frames); the
    // caller keeps this loop and its engine for the page.
    emscripten_set_main_loop_arg(AnimationFrame, &page, 0, EM_FALSE);
    return 0;
}

}  // namespace app
