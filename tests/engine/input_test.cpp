/*
 * Sends taps and keys into an engine without a window and checks which object takes them, which
 * handler runs and where layouts put their children. The fixture's canvas has its centre at (540,
 * 960), so a child placed at (x, y) is tapped at (540 + x, 960 + y). Buttons made by MakeButton
 * aim at the canvas, where Counter records what reached it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

// Keeps what its handlers received. The starting value -1 for last tells a call that never came
// from one with an argument.
class Counter final : public Component {
    ENGINE_COMPONENT(Counter)
public:
    int plain = 0, last = -1;
    std::string word;
    void Handlers(HandlerTable& t) override {
        t.Add("plain", [this](const HandlerArg&) { ++plain; });
        // The button holds its argument as text; binding a method that takes an int has "3" arrive
        // as the number 3.
        t.Bind("withInt", this, &Counter::WithInt);
        t.Bind("withText", this, &Counter::WithText);
    }
    void WithInt(int v) { last = v; }
    void WithText(const std::string& s) { word = s; }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        canvas = eng->CreateObject("Canvas");
        canvas->localPosition = {540, 960, 0};
        canvas->size = {1080, 1920};
        counter = canvas->AddComponent<Counter>();
    }
    Button* MakeButton(const char* name, Vec3 pos, const char* handler, const char* arg = "") {
        Object* o = canvas->CreateChild(name);
        o->localPosition = pos;
        o->size = {200, 100};
        auto* b = o->AddComponent<Button>();
        b->target = canvas;
        b->handler = handler;
        b->arg = arg;
        Object* label = o->CreateChild("label");
        label->size = {200, 100};
        label->AddComponent<Image>();  // a picture on the button takes the ray and passes it up
        return b;
    }
    std::unique_ptr<Engine> eng;
    // Both pointers are set in SetUp and refer into the engine's scene; the fixture does not free
    // them.
    Object* canvas;
    Counter* counter;
};

TEST_F(InputTest, ButtonsCallHandlersByNameWithTheirArgument) {
    MakeButton("a", {0, 0, 0}, "plain");
    MakeButton("b", {0, 300, 0}, "withInt", "3");
    MakeButton("c", {0, -300, 0}, "withText", "hi");
    // The label lies over the button and takes the ray, but Tap answers the button that handled
    // it.
    EXPECT_EQ(eng->Tap(540, 960), eng->Find("/Canvas/a"));
    EXPECT_EQ(eng->Tap(540, 1260), eng->Find("/Canvas/b"));
    EXPECT_EQ(eng->Tap(540, 660), eng->Find("/Canvas/c"));
    EXPECT_EQ(counter->plain, 1);
    EXPECT_EQ(counter->last, 3);
    EXPECT_EQ(counter->word, "hi");
    // The buttons cover x 440 to 640 only, so nothing is under this point.
    EXPECT_EQ(eng->Tap(10, 10), nullptr);
}

TEST_F(InputTest, ABlockerOnTopSwallowsTapsUntilHidden) {
    MakeButton("a", {0, 0, 0}, "plain");
    Object* mask = canvas->CreateChild("mask");
    mask->size = {1080, 1920};
    // Fully transparent, yet it still takes the tap: being hit does not depend on the colour.
    // Created after the button, it lies on top.
    mask->AddComponent<Image>()->color = {0, 0, 0, 0};
    EXPECT_EQ(eng->Tap(540, 960), mask);
    EXPECT_EQ(counter->plain, 0);
    mask->SetActive(false);
    eng->Tap(540, 960);
    EXPECT_EQ(counter->plain, 1);
}

TEST_F(InputTest, RowLayoutCentresActiveChildrenAndGridFillsRows) {
    Object* row = canvas->CreateChild("row");
    row->AddComponent<HorizontalLayout>()->spacing = 10;
    for (int i = 0; i < 3; ++i) row->CreateChild("cell")->size = {100, 100};
    row->Child(2)->SetActive(false);
    eng->UpdateLayout();
    // Two active cells of 100 with a gap of 10 make 210, from -105 to 105, so their centres are at
    // -55 and 55. Counting the hidden cell would put the first at -110.
    EXPECT_FLOAT_EQ(row->Child(0)->localPosition.x, -55);
    EXPECT_FLOAT_EQ(row->Child(1)->localPosition.x, 55);

    Object* grid = canvas->CreateChild("grid");
    auto* g = grid->AddComponent<GridLayout>();
    g->cellSize = {100, 50, 0};
    g->columns = 2;
    for (int i = 0; i < 3; ++i) grid->CreateChild("tile");
    eng->UpdateLayout();
    EXPECT_FLOAT_EQ(grid->Child(0)->localPosition.x, -50);
    EXPECT_FLOAT_EQ(grid->Child(1)->localPosition.x, 50);
    // The third tile opens a second row in the first column. Two rows of 50 are centred on 0, so
    // their middles are at -25 and 25.
    EXPECT_FLOAT_EQ(grid->Child(2)->localPosition.x, -50);
    EXPECT_FLOAT_EQ(grid->Child(2)->localPosition.y, 25);
}

TEST_F(InputTest, KeysAreDownForOneFrame) {
    eng->PressKey("F12");
    // A press waits for the next frame, lasts through it and is gone in the one after.
    EXPECT_FALSE(eng->GetKeyDown("F12"));
    eng->Tick(0.016);
    EXPECT_TRUE(eng->GetKeyDown("F12"));
    eng->Tick(0.016);
    EXPECT_FALSE(eng->GetKeyDown("F12"));
}

}  // namespace
