// The window on SDL's dummy video driver: it takes the screen size, draws only frames in which
// something changed or animates, and a still frame allocates nothing. Counts every operator new
// of this program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/paths.h"
#include "engine/render/game_window.h"
#include "render/render_fixture.h"

namespace {
std::atomic<long> s_allocations{0};
}

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

class Window : public render_testing::RenderTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RenderTest::SetUp();
        surface.reset();
        window = std::make_unique<GameWindow>(*eng);
        AddImage("backdrop", {0, 0, 1080, 1920}, render_testing::kWhite).cornerRadius = 40;
        label = AddObject("label", {100, 100, 600, 120}).AddComponent<Text>();
        label->text = "第 1 关";
    }
    void TearDown() override { window.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->TickMicros(16667);
    }
    std::unique_ptr<GameWindow> window;
    Text* label = nullptr;
};

TEST_F(Window, TakesTheScreenSizeAndRedrawsOnlyWhatChanged) {
    EXPECT_EQ(eng->ScreenWidth(), 540);
    EXPECT_EQ(eng->ScreenHeight(), 960);
    EXPECT_EQ(eng->Drawer(), window.get());
    Frames(1);
    EXPECT_EQ(window->FramesDrawn(), 1u);
    Frames(10);
    EXPECT_EQ(window->FramesDrawn(), 1u);
    label->SetText("第 2 关");
    Frames(10);
    EXPECT_EQ(window->FramesDrawn(), 2u);

    Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
    AddObject("cat", {400, 400, 200, 200}).AddComponent<SkeletonAnimation>()->figure = "figures/cat";
    Frames(10);
    EXPECT_EQ(window->FramesDrawn(), 12u);  // a figure that animates redraws every frame
}

TEST_F(Window, AStillFrameAllocatesNothing) {
    Frames(3);
    const long before = s_allocations.load();
    Frames(60);
    EXPECT_EQ(s_allocations.load() - before, 0);
    label->SetText("第 2 关");
    Frames(1);  // the new text is rendered once
    const long redrawn = s_allocations.load();
    eng->MarkDirty();
    Frames(1);  // the same scene again: every texture is cached
    EXPECT_EQ(s_allocations.load() - redrawn, 0);
}

TEST_F(Window, DetachesFromTheEngineWhenClosed) {
    window.reset();
    EXPECT_EQ(eng->Drawer(), nullptr);
    Frames(1);
}

}  // namespace
