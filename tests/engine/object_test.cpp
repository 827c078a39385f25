/*
 * Exercises the object tree: destroying, reparenting, activation, lookup by path, cloning and
 * world coordinates. The Probe component counts its lifecycle calls and offers two references and
 * a number as fields, so a test can see which calls ran and what a copy took over. The fixture
 * builds a fresh engine with Probe registered before each test, and tests that depend on frames
 * advance them by calling Tick.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

class Probe final : public Component {
    ENGINE_COMPONENT(Probe)
public:
    int awakes = 0, starts = 0, updates = 0, destroys = 0;
    Ref<Object> other;
    Ref<Text> label;
    int number = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update(float) override { ++updates; }
    void OnDestroy() override { ++destroys; }
    // The names and members given here are what a visitor gets to see of a Probe. The counters are
    // left out, so they are not among the visited values.
    void Fields(FieldVisitor& v) override {
        v.Field("other", other);
        v.Field("label", label);
        v.Field("number", number);
    }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        eng->Registry().Register<Probe>();
    }
    std::unique_ptr<Engine> eng;
};

TEST_F(ObjectTest, RefTurnsFalseAtDestroyAndMemoryLastsTheFrame) {
    Object* a = eng->CreateObject("a");
    auto* probe = a->AddComponent<Probe>();
    Ref<Object> ref(a);
    Ref<Probe> cref(probe);
    EXPECT_TRUE(ref);
    // Destroy works at once for references and lookups: both refs turn false, OnDestroy has run
    // and the path finds nothing, all before the next Tick. Only the memory stays, which is what
    // allows the read of probe below.
    eng->Destroy(a);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(probe->destroys, 1);  // still readable until the frame ends
    EXPECT_EQ(eng->Find("/a"), nullptr);
    // From here on probe must not be read, as its memory lasts only to the end of the frame; the
    // ref can still be asked.
    eng->Tick(0.016);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, ReachingThroughADestroyedRefStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "the liveness assert is in debug builds only";
#else
    Object* a = eng->CreateObject("a");
    Ref<Object> ref(a);
    eng->Destroy(a);
    // EXPECT_DEATH runs its statement in a child process, so the test itself survives the assert
    // and can go on to the second case, a Ref that never had a target.
    EXPECT_DEATH(ref->Name(), "target is absent or destroyed");
    EXPECT_DEATH((void)*Ref<Object>(), "target is absent or destroyed");
#endif
}

TEST_F(ObjectTest, SetParentRefusesToMakeACycle) {
    Object* a = eng->CreateObject("a");
    Object* b = a->CreateChild("b");
    Object* c = b->CreateChild("c");
    Object* root = a->Parent();
    for (Object* under : {a, b, c}) {
        a->SetParent(under);           // itself or one of its own descendants
        ASSERT_EQ(a->Parent(), root);  // a cycle would make the lookups below loop forever
        ASSERT_EQ(c->ChildCount(), 0u);
        EXPECT_EQ(eng->Find("/a/b/c"), c);
    }
    Object* d = eng->CreateObject("d");
    b->SetParent(d);  // a plain move still happens
    EXPECT_EQ(eng->Find("/d/b/c"), c);
    EXPECT_EQ(a->ChildCount(), 0u);
}

TEST_F(ObjectTest, LifecycleOrderAndInactiveObjectsWaitForActivation) {
    Object* a = eng->CreateObject("a");
    a->SetActive(false);
    // Awake is held back because the object is inactive when the component is added.
    auto* probe = a->AddComponent<Probe>();
    EXPECT_EQ(probe->awakes, 0);
    eng->Tick(0.016);
    EXPECT_EQ(probe->starts, 0);
    // Activation calls Awake directly, without waiting for a frame, while Start waits for the next
    // Tick. Two ticks then give one start and two updates, so the first Update falls in the same
    // frame as Start.
    a->SetActive(true);
    EXPECT_EQ(probe->awakes, 1);
    eng->Tick(0.016);
    eng->Tick(0.016);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->updates, 2);
    a->SetActive(false);
    // Switching off and on again must not repeat Awake.
    a->SetActive(true);
    EXPECT_EQ(probe->awakes, 1);
}

TEST_F(ObjectTest, PathsFindNamesAndIndexes) {
    Object* canvas = eng->CreateObject("Canvas");
    Object* panel = canvas->CreateChild("Panel");
    // A second child of the same name: the name leads to the first Panel, which holds Deep, while
    // "#1" counts children from zero and reaches this one. "#2" is past the end and gives null.
    canvas->CreateChild("Panel");
    Object* deep = panel->CreateChild("Deep");
    EXPECT_EQ(eng->Find("/Canvas/Panel/Deep"), deep);
    EXPECT_EQ(eng->Find("/Canvas/#1"), canvas->Child(1));
    EXPECT_EQ(eng->Find("/Canvas/#2"), nullptr);
    EXPECT_EQ(eng->Find("/Canvas/Nope"), nullptr);
    EXPECT_EQ(deep->Path(), "/Canvas/Panel/Deep");
    EXPECT_EQ(eng->FindByName("Deep"), deep);
}

TEST_F(ObjectTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    Object* outside = eng->CreateObject("outside");
    Object* tmpl = eng->CreateObject("tmpl");
    // An inactive template never wakes its own Probe, yet the copy comes out active.
    tmpl->SetActive(false);
    Object* label = tmpl->CreateChild("label");
    auto* text = label->AddComponent<Text>();
    text->text = "hello";
    auto* probe = tmpl->AddComponent<Probe>();
    probe->number = 7;
    // One reference points outside the copied tree and the next one inside it, because the two
    // must be treated differently.
    probe->other = outside;
    probe->label = text;
    tmpl->localScale = {2, 2, 1};

    Object* parent = eng->CreateObject("parent");
    Object* copy = eng->Instantiate(*tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), parent);
    auto* copied = copy->GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->number, 7);
    EXPECT_EQ(copied->other.Get(), outside);                                         // outside the copy: kept
    EXPECT_EQ(copied->label.Get(), copy->FindChild("label")->GetComponent<Text>());  // inside: remapped
    EXPECT_EQ(copied->label->text, "hello");
    // No Tick has run, so Awake must have been called within Instantiate.
    EXPECT_EQ(copied->awakes, 1);
    EXPECT_EQ(probe->awakes, 0);
    EXPECT_EQ(copy->localScale, (Vec3{2, 2, 1}));
}

TEST_F(ObjectTest, WorldPositionFollowsParentsScale) {
    Object* a = eng->CreateObject("a");
    a->localPosition = {100, 100, 0};
    a->localScale = {2, 2, 1};
    Object* b = a->CreateChild("b");
    b->localPosition = {10, -5, 0};
    b->size = {20, 10};
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 100 + 2 * -5 = 90.
    EXPECT_EQ(b->WorldPosition(), (Vec3{120, 90, 0}));
    // The size of 20 by 10 doubles to 40 by 20 and is centred on the position, so the corner is at
    // 120 - 20 = 100 and 90 - 10 = 80.
    Rect r = b->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.y, 80);
    EXPECT_FLOAT_EQ(r.w, 40);
    b->SetWorldPosition({0, 0, 0});
    // Setting goes through the inverse: (0 - 100) / 2 = -50.
    EXPECT_EQ(b->localPosition, (Vec3{-50, -50, 0}));
}

}  // namespace

namespace {
TEST(ObjectPathTest, PathsOfSameNamedSiblingsLeadBackToThemselves) {
    auto eng = testing_support::MakeEngine();
    Object* row = eng->CreateObject("row");
    Object* first = row->CreateChild("cell");
    Object* second = row->CreateChild("cell");
    EXPECT_EQ(first->Path(), "/row/cell");
    // "/row/cell" already leads to the first child, so the second needs its index for its path to
    // find it again.
    EXPECT_EQ(second->Path(), "/row/#1");
    EXPECT_EQ(eng->Find(second->Path()), second);
}
}  // namespace
