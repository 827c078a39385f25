// A scroll area in a scene built here: drags, wheel turns and page presses move its content
// within its ends, and a press that drags taps nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/drag_gesture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"

namespace {

using engine::Vec2;

// Counts the taps that reach it.
class TapCounter final : public engine::Component {
    ENGINE_COMPONENT(TapCounter)
public:
    int taps = 0;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const engine::PointerEvent& e) override {
        if (e.type == engine::PointerEventType::Click) ++taps;
    }
};

class ScrollTest : public ::testing::Test {
protected:
    // A 400 x 300 window at the canvas centre onto content 1000 tall, with a tile at its top.
    void SetUp() override {
        engine::Object* window = eng.CreateObject("Window");
        window->localPosition = {540, 960, 0};
        window->size = {400, 300};
        view = window->AddComponent<engine::ScrollView>();
        window->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
        engine::Object* content = window->CreateChild("Content");
        content->size = {400, 1000};
        view->content = content;
        engine::Object* tile = content->CreateChild("Tile");
        // Positions are centres and y grows downwards: the content spans -500 to 500 about its own
        // centre, so a tile 100 tall at -450 covers its top.
        tile->localPosition = {0, -450, 0};
        tile->size = {400, 100};
        tiles = tile->AddComponent<TapCounter>();
        engine::Object* outside = eng.CreateObject("Outside");
        outside->localPosition = {540, 1500, 0};
        outside->size = {400, 200};
        beside = outside->AddComponent<TapCounter>();
        // The tick and the layout pass come last, once the whole tree exists, so the tests start
        // with the content already placed.
        eng.TickMicros(0);
        eng.UpdateLayout();
    }

    // A press at (x, y) moved by `dy` in `steps` moves, then released.
    void Press(float x, float y, float dy, int steps = 8) {
        // The gesture passes its movement to the engine's scrolling, whose answer says whether
        // anything under the press scrolled. Up tells whether the press still counts as a tap, and
        // only then is the tap sent, at the point of release.
        engine::DragGesture press([this](Vec2 at, float by) { return eng.Scroll(at.x, at.y, by); });
        press.Down({x, y});
        for (int i = 1; i <= steps; ++i)
            press.Move({x, y + dy * static_cast<float>(i) / static_cast<float>(steps)});
        if (press.Up({x, y + dy})) eng.Tap(x, y + dy);
    }

    engine::Engine eng;
    engine::ScrollView* view = nullptr;
    TapCounter* tiles = nullptr;
    TapCounter* beside = nullptr;
};

TEST_F(ScrollTest, DragsWheelTurnsAndPagesMoveTheContentWithinItsEnds) {
    // Content less window: 1000 - 300 = 700.
    EXPECT_EQ(view->MaxOffset(), 700);
    // The window's top is at 960 - 150 = 810, and the content's centre lies half its height below
    // that, at 1310.
    EXPECT_FLOAT_EQ(view->content->WorldPosition().y, 960 - 150 + 500) << "its top at the window's top";
    Press(540, 1000, -200);
    EXPECT_FLOAT_EQ(view->Offset(), 200) << "a drag up shows what lies below";
    EXPECT_TRUE(eng.Scroll(540, 960, -engine::kWheelStep * 2));
    // Two wheel steps add 240 to the 200 from the drag. A negative amount moves the content up, so
    // the offset grows.
    EXPECT_FLOAT_EQ(view->Offset(), 440);
    view->Page(1);
    // A page moves by 255, which is 85% of the window's 300, so some of the old view stays
    // visible.
    EXPECT_FLOAT_EQ(view->Offset(), 695);
    view->Page(1);
    EXPECT_FLOAT_EQ(view->Offset(), 700) << "held at the end";
    Press(540, 900, 5000);
    EXPECT_FLOAT_EQ(view->Offset(), 0) << "held at the start";
    EXPECT_FALSE(eng.Scroll(540, 1500, 50)) << "nothing scrolls outside the window";
    view->Show(850, 950);
    // From offset 0 the window shows 0 to 300. Bringing 950 to its bottom edge takes 950 - 300 =
    // 650.
    EXPECT_FLOAT_EQ(view->Offset(), 650) << "the least move that shows a span below";
    view->Show(100, 150);
    // This span lies above the view, so its start goes to the top edge.
    EXPECT_FLOAT_EQ(view->Offset(), 100);
}

TEST_F(ScrollTest, APressThatDragsTapsNothingAndOneThatStaysTaps) {
    // The tile covers 810 to 910 at offset 0, so both the press at 830 and the release at 840 are
    // on it.
    Press(540, 830, 10);
    EXPECT_EQ(tiles->taps, 1) << "a press that moved less than a drag taps";
    Press(540, 830, -100);
    EXPECT_EQ(tiles->taps, 1) << "a drag that starts on a tile scrolls, and taps nothing";
    // The full 100 counts: the distance needed to recognise the drag is not lost.
    EXPECT_FLOAT_EQ(view->Offset(), 100);
    // The release at 1450 is still on the object, which spans 1400 to 1600, so the tap has
    // something to reach.
    Press(540, 1500, -50);
    EXPECT_EQ(beside->taps, 1) << "over nothing that scrolls, a press is a tap however far it moved";
}

}  // namespace
