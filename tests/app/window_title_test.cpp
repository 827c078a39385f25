// The window on SDL's dummy video driver is named the app in the language in use, and renamed by
// the frame after the language changes (the settings card's switch), as the page's title is.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/window_loop.h"
#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/render/frame_pacer.h"
#include "support/test_engine.h"

namespace {

engine::Catalogue Named(const std::string& name) {
    return engine::Catalogue::Parse("msgid \"app.name\"\nmsgstr \"" + name + "\"\n");
}

// The one window this program opened.
std::string WindowTitle() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(window);
    return "no window";
}

TEST(WindowTitle, IsTheAppsNameInTheLanguageInUse) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Texts::Use("zh", Named("喵喵数一数"), Named("喵喵数一数"));
    auto eng = testing_support::MakeEngine();
    app::WindowLoop loop(*eng, engine::RendererKind::Software);
    EXPECT_EQ(WindowTitle(), "喵喵数一数");

    engine::Texts::Use("en", Named("Meowsum"), Named("喵喵数一数"));
    engine::FramePacer pacer;
    ASSERT_TRUE(loop.Frame(pacer));
    EXPECT_EQ(WindowTitle(), "Meowsum");
}

}  // namespace
