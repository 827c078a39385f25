/*
 * Covers two holders of a shared instance: one for plain objects, which keeps its object until
 * Release, and one for components, which belongs to the scene of the running engine. Small types
 * stand in as the held objects, and static counters record constructions and Init calls across
 * instances. The component tests build a new engine and reset the Init counter first, since that
 * counter would otherwise carry over from test to test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "framework/async_operation_manager.h"
#include "framework/register.h"
#include "framework/single_instance.h"
#include "support/test_engine.h"

namespace {

struct Plain {
    int value = 0;
};
struct Other {};
struct Throws {
    static inline int attempts = 0;
    Throws() {
        // The attempt is counted before the throw; the first construction fails and later ones
        // succeed.
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

TEST(SingleInstanceTest, OnePerSpecialisationAndFreshAfterRelease) {
    auto a = Utils::SingleInstance<Plain>::GetInstance();
    a->value = 5;
    EXPECT_EQ(Utils::SingleInstance<Plain>::instance().get(), a.get());
    // The two pointers have unrelated types, so they are compared as void pointers.
    EXPECT_NE(static_cast<void*>(Utils::SingleInstance<Other>::instance().get()),
              static_cast<void*>(a.get()));
    Utils::SingleInstance<Plain>::Release();
    Utils::SingleInstance<Plain>::Release();  // nothing to release: no effect
    // The caller's own handle keeps the old object alive past Release, so both objects exist here:
    // the new one starts at 0 and the old one keeps its 5.
    auto b = Utils::SingleInstance<Plain>::GetInstance();
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(a->value, 5);  // the old object is not told
}

TEST(SingleInstanceTest, AFailedConstructionStoresNothing) {
    EXPECT_THROW(Utils::SingleInstance<Throws>::GetInstance(), std::runtime_error);
    EXPECT_NE(Utils::SingleInstance<Throws>::GetInstance(), nullptr);
    // One failed and one successful construction: the failure was not remembered, and the second
    // access tried again.
    EXPECT_EQ(Throws::attempts, 2);
}

class Counted final : public Utils::MonoSingleton<Counted> {
    ENGINE_COMPONENT(Counted)
public:
    static constexpr const char* kFullName = "Tests.Counted";
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        Utils::RegisterFrameworkComponents(eng->Registry());
        Counted::inits = 0;
    }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(MonoSingletonTest, FirstWakingComponentRegistersAndInitsOnce) {
    auto* first = eng->CreateObject("a")->AddComponent<Counted>();
    // The later component neither replaces the registered one nor gets its Init called. Two
    // components exist, but the count stays at 1.
    auto* second = eng->CreateObject("b")->AddComponent<Counted>();
    EXPECT_EQ(Counted::inits, 1);
    EXPECT_EQ(Counted::instance(), first);
    EXPECT_NE(Counted::instance(), second);
}

TEST_F(MonoSingletonTest, ManagerIsCreatedOnItsNamedObjectOnce) {
    // The scene holds no manager yet, so this access creates the object and the component. Access
    // through the base and through the derived class must lead to the same one.
    auto* manager = Utils::MonoSingleton<Utils::AsyncOperationManager>::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetObject()->Name(), "Utils.AsyncOperationManager");
    EXPECT_FALSE(manager->GetObject()->survivesSceneChange);
    EXPECT_EQ(Utils::AsyncOperationManager::instance(), manager);
    EXPECT_EQ(eng->FindObjectsOfType<Utils::AsyncOperationManager>().size(), 1u);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsReplacedNotHandedOut) {
    auto* first = Counted::instance();
    eng->Destroy(first->GetObject());
    // The stored instance belongs to a destroyed object, so the access has to notice that and
    // build another. Init runs once for each of the two, giving 2.
    auto* replacement = Counted::instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->IsAlive());
    EXPECT_EQ(Counted::inits, 2);
}

TEST_F(MonoSingletonTest, FindGameObjectOrCreateMarksOnlyNewObjects) {
    engine::Object* existing = eng->CreateObject("Existing");
    // An object found by name is returned as it stands; the flag for surviving scene changes is
    // set just on one created here.
    EXPECT_EQ(Counted::FindGameObjectOrCreate("Existing"), existing);
    EXPECT_FALSE(existing->survivesSceneChange);
    engine::Object* made = Counted::FindGameObjectOrCreate("Made");
    EXPECT_EQ(made->Name(), "Made");
    EXPECT_TRUE(made->survivesSceneChange);
}

}  // namespace
