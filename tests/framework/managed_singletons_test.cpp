/*
 * Checks two ways of keeping one shared instance: a manager that is set up on first access and
 * kept until Release, and a component that is looked up in the scene or created when none is
 * there. The manager tests count set-ups and releases in static members, which outlive any single
 * instance. The component tests use a fresh engine and log capture each; LoadScene places a caller
 * ahead of the cache components so that the lookup happens before they wake. The log text then
 * tells which path was taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/base_manager.h"
#include "framework/singleton.h"
#include "support/test_engine.h"

namespace {

class Counted : public Utils::BaseManager<Counted> {
public:
    static inline int inits = 0, releases = 0;
    static inline bool failInit = false;
    void OnInit() override {
        // Counted before the throw, so a failed set-up shows in the total as well.
        ++inits;
        if (failInit) throw std::runtime_error("no");
    }
    void OnRelease() override { ++releases; }
};

TEST(BaseManager, InitialisesOnFirstAccessAndAgainAfterRelease) {
    // Releasing without an instance must not reach OnRelease, so the counter stays at zero.
    Counted::Release();  // nothing to release yet
    EXPECT_EQ(Counted::releases, 0);

    auto first = Counted::GetInstance();
    EXPECT_EQ(Counted::instance(), first);
    EXPECT_EQ(Counted::inits, 1);

    Counted::Release();
    EXPECT_EQ(Counted::releases, 1);
    auto second = Counted::GetInstance();
    EXPECT_NE(second, first);
    EXPECT_EQ(Counted::inits, 2);
    // The instance is held in static state that outlasts the test, so it is released here to let
    // the next one start without it.
    Counted::Release();
}

TEST(BaseManager, AFailedInitLeavesNoInstance) {
    Counted::inits = 0;
    Counted::failInit = true;
    // The error from OnInit reaches whoever asked for the instance.
    EXPECT_THROW(Counted::GetInstance(), std::runtime_error);
    Counted::failInit = false;
    EXPECT_TRUE(Counted::GetInstance());
    // One failed and one successful set-up make 2. A count of 1 would mean the object whose OnInit
    // threw had been kept and returned.
    EXPECT_EQ(Counted::inits, 2);  // set up afresh, not handed out half-made
    Counted::Release();
}

class Cache final : public Utils::Singleton<Cache> {
    ENGINE_COMPONENT(Cache)
public:
    // This text is used both in the name of the created holder object and in the log message.
    static constexpr const char* kFullName = "Test.Cache";
};

// Reaches the singleton from its own Awake, before the scene's Cache components have woken.
class EarlyCaller final : public engine::Component {
    ENGINE_COMPONENT(EarlyCaller)
public:
    Cache* found = nullptr;
    void Awake() override { found = Cache::Instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { eng = testing_support::MakeEngine(); }

    // Attaches objects the way a scene load does: all first, then every Awake in order.
    EarlyCaller* LoadScene(std::vector<const char*> cacheHolders) {
        std::vector<std::unique_ptr<engine::Object>> objects;
        objects.push_back(std::make_unique<engine::Object>("caller"));
        auto* caller = objects.back()->AddComponent<EarlyCaller>();
        for (const char* name : cacheHolders) {
            objects.push_back(std::make_unique<engine::Object>(name));
            objects.back()->AddComponent<Cache>();
        }
        eng->AttachScene(std::move(objects));
        return caller;
    }

    std::unique_ptr<engine::Engine> eng;
    engine::LogCapture log;
};

TEST_F(SingletonTest, WithNoneInTheSceneOneIsCreatedToSurviveSceneChanges) {
    Cache* cache = Cache::Instance();
    ASSERT_TRUE(cache);
    engine::Object* holder = cache->GetObject();
    EXPECT_EQ(holder->Name(), "(singleton) Test.Cache");
    EXPECT_TRUE(holder->survivesSceneChange);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "[Singleton] An instance of Test.Cache is needed in the scene, so '(singleton) "
                  "Test.Cache' was created to survive scene changes."}));
    // A second access returns the same component without logging again, so the total stays at one
    // line.
    EXPECT_EQ(Cache::Instance(), cache);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SingletonTest, OneInTheSceneIsFoundAndNamed) {
    EarlyCaller* caller = LoadScene({"holder"});
    EXPECT_EQ(caller->found, eng->Find("/holder")->GetComponent<Cache>());
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"[Singleton] Using instance already created: holder"}));
}

TEST_F(SingletonTest, TwoInTheSceneAreReportedAndTheFirstReturned) {
    EarlyCaller* caller = LoadScene({"one", "two"});
    // The first in scene order is chosen, so the result does not depend on which cache wakes
    // first.
    EXPECT_EQ(caller->found, eng->Find("/one")->GetComponent<Cache>());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[Singleton] Something went really wrong  - there should never be more than 1 "
                  "singleton! Reopening the scene might fix it."}));
    EXPECT_EQ(eng->FindObjectsOfType<Cache>().size(), 2u);  // nothing is created or destroyed
}

TEST_F(SingletonTest, AComponentThatWakesLaterReplacesTheInstance) {
    Cache* first = Cache::Instance();
    // Waking is enough to take over: the newer component becomes the shared instance although one
    // was already in use.
    Cache* later = eng->CreateObject("later")->AddComponent<Cache>();
    EXPECT_NE(later, first);
    EXPECT_EQ(Cache::Instance(), later);
}

}  // namespace
