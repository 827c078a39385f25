// The pool of unique prefab copies: one registered copy per name, hidden or destroyed on
// unload, and one copy for loads that overlap.

#include "resources/game_object_pool.h"

#include <gtest/gtest.h>

#include "bundle_fixture.h"

using engine::LogLevel;
using engine::Object;
using Utils::GameObjectPool;
using Utils::SingleInstance;

namespace resources_test {
namespace {

// Packs one prefab that can be placed and one that cannot. Broken is well-formed JSON and packs
// normally; its unknown component type makes it fail later, when the pool tries to use it.
class PoolTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        Source("ui/Menu.prefab", PrefabJson("Menu"));
        Source("ui/Broken.prefab", R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})");
        Pack();
    }
    std::shared_ptr<GameObjectPool> Pool() { return SingleInstance<GameObjectPool>::instance(); }
    // Loads and waits for the copy.
    Object* Load(const std::string& name) {
        // A failed load never calls back, so the pump runs out, the expectation fails and the
        // caller gets null. Tests therefore assert the result before using it.
        Object* got = nullptr;
        Pool()->LoadUniqueGameObject(name, [&](Object* o) { got = o; });
        EXPECT_TRUE(PumpUntil([&] { return got != nullptr; }));
        return got;
    }
    int Containers() {
        int n = 0;
        for (const auto& child : eng->Root().Children())
            n += child->IsAlive() && child->Name() == GameObjectPool::kContainerName;
        return n;
    }
};

TEST_F(PoolTest, FirstLoadPlacesOneCopyLaterLoadsGetItAtOnce) {
    bool calledAtOnce = false;
    Object* first = nullptr;
    Pool()->LoadUniqueGameObject("Menu", [&](Object* o) {
        first = o;
        calledAtOnce = true;
    });
    EXPECT_FALSE(calledAtOnce) << "the first load is always asynchronous";
    ASSERT_TRUE(PumpUntil([&] { return first != nullptr; }));
    EXPECT_EQ(first->Name(), "Menu");
    EXPECT_EQ(first->Parent(), &eng->Root());
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(first->survivesSceneChange);
    ASSERT_TRUE(first->FindChild("Label"));

    Object* again = nullptr;
    // No pump follows, so `again` can be set only if the callback ran inside the call.
    Pool()->LoadUniqueGameObject("Menu", [&](Object* o) { again = o; });
    EXPECT_EQ(again, first);
}

TEST_F(PoolTest, UnloadHidesOrDestroysTheCopy) {
    Object* copy = Load("Menu");
    ASSERT_TRUE(copy);
    // The container does not exist until a copy is first hidden.
    EXPECT_EQ(Containers(), 0);
    Pool()->UnloadUniqueGameObject("Menu", false);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Containers(), 1);

    Object* hidden = nullptr;
    Pool()->LoadUniqueGameObject("Menu", [&](Object* o) { hidden = o; });
    EXPECT_EQ(hidden, copy);
    EXPECT_FALSE(hidden->ActiveSelf()) << "the caller activates it";

    // The raw pointers cannot tell that the object is gone; the Ref turns false as soon as the
    // unload returns, with no pass in between. `copy` and `hidden` must not be used after this.
    engine::Ref<Object> old(copy);
    Pool()->UnloadUniqueGameObject("Menu", true);
    EXPECT_FALSE(old);
    EXPECT_EQ(Containers(), 1) << "the container is made once";
    Pass();
    Object* fresh = Load("Menu");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->ActiveSelf());
}

TEST_F(PoolTest, UnloadOfAnUnregisteredNameLogsAndChangesNothing) {
    Pool()->UnloadUniqueGameObject("Menu", true);
    // Comparing the whole list also proves that this is the sole error logged.
    EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{"GameObjectPool Unload Menu失败"});
    EXPECT_EQ(Containers(), 0);
}

TEST_F(PoolTest, OverlappingLoadsShareTheOneRegisteredCopy) {
    std::vector<Object*> got;
    Pool()->LoadUniqueGameObject("Menu", [&](Object* o) { got.push_back(o); });
    // Made before any pass, so the first load has registered nothing yet and both are in flight
    // together.
    Pool()->LoadUniqueGameObject("Menu", [&](Object* o) { got.push_back(o); });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], got[1]);
    int copies = 0;
    // Counts by name under the root, so a second copy that was placed but not registered would
    // show up as 2.
    for (const auto& child : eng->Root().Children()) copies += child->Name() == "Menu";
    EXPECT_EQ(copies, 1);
}

TEST_F(PoolTest, PrefabThatCannotBeFoundOrPlacedIsNeverHandedOut) {
    bool called = false;
    Pool()->LoadUniqueGameObject("Ghost", [&](Object*) { called = true; });
    Pool()->LoadUniqueGameObject("Broken", [&](Object*) { called = true; });
    // The missing name is reported within the call, while the broken prefab needs passes before
    // its error appears.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "资源Ghost.prefab未找到"));
    ASSERT_TRUE(PumpUntil([&] { return log->Contains(LogLevel::Error, "NoSuchComponent"); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(eng->FindByName("Broken"), nullptr);
    // A failed placement registers nothing, so this unload logs the same failure as one for a name
    // that was never loaded.
    Pool()->UnloadUniqueGameObject("Broken", false);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "GameObjectPool Unload Broken失败"));
}

TEST_F(PoolTest, ShippedPrefabsArePlaced) {
    PackShipped();
    for (const char* name : {"MainMenu", "CatBadge"}) {
        SCOPED_TRACE(name);
        Object* copy = Load(name);
        ASSERT_TRUE(copy);
        EXPECT_GT(copy->ChildCount(), 0u);
    }
    // Stricter than an error check: even an Info line fails the test.
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
}  // namespace resources_test
