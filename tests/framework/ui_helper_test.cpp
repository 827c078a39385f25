/*
 * Tests the UI helper's lookups by name in an object tree and its registration of pointer
 * callbacks. The lookup tests share a small tree with repeated names, an inactive branch and a
 * marker component on some nodes, so the search order decides the result. The trigger tests lay
 * out tiles on a canvas and send taps through the engine; callbacks record a label and the
 * receiving object's name. Selection and destruction during a tap are covered as well.
 */
#include "framework/ui/ui_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

using engine::EventTriggerData;
using engine::EventTriggerType;
using engine::Object;

namespace {

// Carries no data; its presence alone tells apart nodes that share the name button.
class Marker final : public engine::Component {
    ENGINE_COMPONENT(Marker)
};

class UIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        // root
        //   panel        (inactive)
        //     button     Marker
        //   list
        //     button     (no Marker)
        //     item       Marker
        //       button   Marker
        root = eng->CreateObject("root");
        panel = root->CreateChild("panel");
        panel->SetActive(false);
        panelButton = panel->CreateChild("button");
        panelButton->AddComponent<Marker>();
        list = root->CreateChild("list");
        listButton = list->CreateChild("button");
        item = list->CreateChild("item");
        item->AddComponent<Marker>();
        item->CreateChild("button")->AddComponent<Marker>();
    }
    std::unique_ptr<engine::Engine> eng;
    Object *root, *panel, *panelButton, *list, *listButton, *item;
};

TEST_F(UIHelperTest, FindChildByNameWalksTheWholeSubtreeParentFirst) {
    struct Case {
        Object* parent;
        const char* name;
        Object* expected;
    };
    for (const Case& c : std::vector<Case>{
             {root, "root", root},           // the parent itself
             {root, "button", panelButton},  // depth first, inactive nodes included
             {list, "button", listButton},
             {item, "button", item->Child(0)},  // not limited to direct children of the root
             {root, "Button", nullptr},         // names compare exactly
             {nullptr, "root", nullptr},
         }) {
        EXPECT_EQ(UI::UIHelper::FindChildByName(c.parent, c.name), c.expected) << c.name;
        // Starts out non-null, so a failed search must be seen to overwrite it with null.
        Object* out = root;
        EXPECT_EQ(UI::UIHelper::FindChildByName(c.parent, c.name, out), c.expected != nullptr) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST_F(UIHelperTest, FindComponentByNameSkipsNodesWithoutTheComponent) {
    EXPECT_EQ(UI::UIHelper::FindComponentByName<Marker>(root, "button"), panelButton->GetComponent<Marker>());
    // The first button below list has no Marker. The search has to go on to the one below item
    // instead of giving up at the first name match.
    EXPECT_EQ(UI::UIHelper::FindComponentByName<Marker>(list, "button"),
              item->Child(0)->GetComponent<Marker>());
    Marker* out = nullptr;
    // The name matches the parent itself, but it has no Marker, so the result is false and the
    // output stays null.
    EXPECT_FALSE(UI::UIHelper::FindComponentByName<Marker>(list, "list", out));
    EXPECT_EQ(out, nullptr);

    // This takes away the item's own button too, which was the last button with a Marker under
    // list. The remaining button there does not count.
    eng->Destroy(item);
    EXPECT_FALSE(UI::UIHelper::FindComponentByName<Marker>(list, "button", out));
    EXPECT_FALSE(UI::UIHelper::FindChildByName(list, "item"));
}

class EventTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        canvas = eng->CreateObject("Canvas");
        // Tiles are placed relative to this point, so a tile at y 0 is tapped at 960 and one at y
        // 300 at 1260.
        canvas->localPosition = {540, 960, 0};
    }
    // A tappable tile: a picture takes the ray and the trigger on the tile receives it.
    Object* Tile(const char* name, float y) {
        Object* tile = canvas->CreateChild(name);
        tile->localPosition = {0, y, 0};
        tile->size = {200, 100};
        Object* picture = tile->CreateChild("picture");
        picture->size = {200, 100};
        // The image sits on a child, so a tap has to pass from the picture up to the tile holding
        // the trigger. It also leaves the trigger as the tile's sole component, which one test
        // counts.
        picture->AddComponent<engine::Image>();
        return tile;
    }
    // The label is kept as a raw pointer, so it must outlive the trigger; string literals do. The
    // recorded name shows which object the event was delivered to.
    void Record(Object* tile, EventTriggerType type, const char* label) {
        UI::UIHelper::AddEventTrigger(tile, type, [this, label](const EventTriggerData& d) {
            seen.push_back(std::string(label) + "@" + d.object->Name());
        });
    }
    std::unique_ptr<engine::Engine> eng;
    Object* canvas;
    std::vector<std::string> seen;
};

TEST_F(EventTriggerTest, ATapRunsTheEntriesOfEachPointerEventInOrderOnePerCall) {
    Object* tile = Tile("tile", 0);
    Record(tile, EventTriggerType::PointerClick, "click");
    Record(tile, EventTriggerType::PointerDown, "down");
    Record(tile, EventTriggerType::PointerClick, "click");  // added twice, runs twice
    Record(tile, EventTriggerType::PointerUp, "up");
    std::vector<float> xs;
    UI::UIHelper::AddEventTrigger(tile, EventTriggerType::PointerDown, [&](const EventTriggerData& d) {
        // Checked before use because the pointer data is optional; a failure here leaves just the
        // callback, not the test.
        ASSERT_TRUE(d.pointer);
        xs.push_back(d.pointer->x);
    });
    EXPECT_EQ(tile->Components().size(), 1u);  // one trigger holds every entry

    EXPECT_EQ(eng->Tap(560, 960), tile);
    // The tap decides the order of the kinds (down, up, click), whatever order they were
    // registered in. Registration order matters only among entries of the same kind.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@tile", "up@tile", "click@tile", "click@tile"}));
    EXPECT_EQ(xs, (std::vector<float>{560}));
}

TEST_F(EventTriggerTest, ClicksMoveTheSelectionBetweenTriggers) {
    Object* first = Tile("first", 0);
    Object* second = Tile("second", 300);
    for (Object* t : {first, second}) {
        Record(t, EventTriggerType::Select, "select");
        Record(t, EventTriggerType::Deselect, "deselect");
    }
    eng->Tap(540, 960);
    // Tapping the selected tile again triggers neither callback, so the list still has one entry.
    eng->Tap(540, 960);  // already selected
    EXPECT_EQ(seen, (std::vector<std::string>{"select@first"}));
    eng->Tap(540, 1260);
    // The old tile is told that it lost the selection before the new one is told that it gained
    // it.
    EXPECT_EQ(seen, (std::vector<std::string>{"select@first", "deselect@first", "select@second"}));
    EXPECT_EQ(engine::EventTrigger::Selected(), second->GetComponent<engine::EventTrigger>());

    eng->Destroy(second);
    // The selection must not keep pointing at a destroyed trigger; with none selected, the next
    // tap selects the first tile afresh.
    EXPECT_EQ(engine::EventTrigger::Selected(), nullptr);
    eng->Tap(540, 960);
    EXPECT_EQ(seen.back(), "select@first");
}

TEST_F(EventTriggerTest, ACallbackThatDestroysItsObjectEndsTheDispatch) {
    Object* tile = Tile("tile", 0);
    // The first entry destroys the tile while its entries are being run. The second down entry
    // must then be skipped, and so must the click and select that would follow in the same tap.
    UI::UIHelper::AddEventTrigger(tile, EventTriggerType::PointerDown,
                                  [&](const EventTriggerData&) { eng->Destroy(tile); });
    Record(tile, EventTriggerType::PointerDown, "down");
    Record(tile, EventTriggerType::PointerClick, "click");
    Record(tile, EventTriggerType::Select, "select");
    eng->Tap(540, 960);
    // An extra frame gives anything still outstanding a chance to run before the list is checked.
    eng->Tick(0.02);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
