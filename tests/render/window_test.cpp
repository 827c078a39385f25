// The window on SDL's dummy video driver: it takes the screen size, draws only frames in which
// something changed or animates, and a still frame allocates nothing; a press dragged over a
// scroll area scrolls it, a wheel turn scrolls what lies under the pointer, and what the area's
// mask hides takes no tap. Counts every operator new of this program.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/paths.h"
#include "engine/render/game_window.h"
#include "engine/render/rect_mask.h"
#include "engine/ui/scroll_view.h"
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
    // Events as SDL queues them; window points are half the canvas's.
    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Wheel(int x, int y, int clicks) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = clicks;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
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

// A 400 x 300 window onto content 1000 tall, on a 540 x 960 window: half the canvas.
TEST_F(Window, ADragAndAWheelTurnScrollWhatLiesUnderThePointer) {
    Object& area = AddObject("area", {340, 810, 400, 300});
    area.AddComponent<Image>()->color = {0, 0, 0, 0};
    area.AddComponent<RectMask>();
    ScrollView* view = area.AddComponent<ScrollView>();
    Object* content = area.CreateChild("content");
    content->size = {400, 1000};
    view->content = content;
    Object* top = content->CreateChild("top");
    top->size = {400, 100};
    top->localPosition = {0, -450, 0};
    top->AddComponent<Image>();
    Frames(1);

    Push(SDL_MOUSEBUTTONDOWN, 270, 500);
    for (int y = 490; y >= 400; y -= 10) Push(SDL_MOUSEMOTION, 270, y);
    Push(SDL_MOUSEBUTTONUP, 270, 400);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_FLOAT_EQ(view->Offset(), 200) << "100 window points up: 200 canvas units";
    Wheel(270, 480, -1);
    Wheel(20, 20, -1);  // over nothing that scrolls
    window->PumpEvents();
    EXPECT_FLOAT_EQ(view->Offset(), 200 + kWheelStep);

    eng->UpdateLayout();
    const Rect hidden = top->ScreenRect();
    ASSERT_LT(hidden.y + hidden.h, 810) << "the top row lies above the window now";
    EXPECT_NE(eng->HitTest(hidden.x + hidden.w / 2, hidden.y + hidden.h / 2), top);
    view->ScrollTo(0);
    eng->UpdateLayout();
    EXPECT_EQ(eng->HitTest(540, 860), top) << "in view, it takes the tap";
}

}  // namespace
