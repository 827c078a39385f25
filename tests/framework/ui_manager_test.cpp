/*
 * Exercises the manager that collects UI panels under a root and shows them by name. SetUp makes
 * an engine, registers the framework components and creates the root; each test then hangs panels
 * below it. Start() comes after the panels, since attaching the manager is what registers,
 * initialises and hides them. Errors are compared as whole lists of texts, so a stray extra error
 * fails a test too.
 */
#include "framework/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/register.h"
#include "support/test_engine.h"

namespace {

class Panel final : public UI::UIBase {
    ENGINE_COMPONENT(Panel)
public:
    int inits = 0;
    void OnInit() override { ++inits; }
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        Utils::RegisterFrameworkComponents(eng->Registry());
        root = eng->CreateObject("UIRoot");
    }
    Panel* AddPanel(engine::Object* parent, const char* name) {
        return parent->CreateChild(name)->AddComponent<Panel>();
    }
    UI::UIManager* Start() { return root->AddComponent<UI::UIManager>(); }

    std::unique_ptr<engine::Engine> eng;
    engine::Object* root = nullptr;
    // Built with the fixture, before SetUp runs, so errors logged while the engine is being made
    // are captured as well.
    engine::LogCapture log;
};

TEST_F(UIManagerTest, RegistersInitialisesAndHidesEachNameOnceAndReportsDuplicates) {
    Panel* a = AddPanel(root, "A");
    Panel* b = AddPanel(root, "B");
    engine::Object* hidden = root->CreateChild("Hidden");
    hidden->SetActive(false);
    // The second "A" sits under an inactive object, as does "C". C must still be found there,
    // while this A loses to the one directly below the root and is left untouched: no OnInit,
    // still active.
    Panel* deepA = AddPanel(hidden, "A");
    Panel* c = AddPanel(hidden, "C");
    Start();

    for (Panel* p : {a, b, c}) {
        EXPECT_EQ(p->inits, 1) << p->GetObject()->Name();
        EXPECT_FALSE(p->GetObject()->ActiveSelf()) << p->GetObject()->Name();
    }
    EXPECT_EQ(deepA->inits, 0);
    EXPECT_TRUE(deepA->GetObject()->ActiveSelf());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"有重复的UI面板, name = A"}));
    EXPECT_TRUE(root->survivesSceneChange);
}

TEST_F(UIManagerTest, ShowUIActivatesOnePanelAndReportsUnknownNames) {
    Panel* a = AddPanel(root, "A");
    Panel* b = AddPanel(root, "B");
    UI::UIManager* manager = Start();

    manager->ShowUI("A");
    EXPECT_TRUE(a->GetObject()->ActiveSelf());
    EXPECT_FALSE(b->GetObject()->ActiveSelf());
    // Still 1 after showing: ShowUI activates the panel without initialising it again.
    EXPECT_EQ(a->inits, 1);

    manager->ShowUI("a");  // names are compared exactly
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"不存在名称为a的面板"}));
    EXPECT_FALSE(b->GetObject()->ActiveSelf());
}

TEST_F(UIManagerTest, APanelDestroyedAfterRegistrationIsReportedAsMissing) {
    Panel* a = AddPanel(root, "A");
    UI::UIManager* manager = Start();
    eng->Destroy(a->GetObject());
    manager->ShowUI("A");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"不存在名称为A的面板"}));
}

TEST_F(UIManagerTest, IsRegisteredByNameAndCreatedOnFirstAccess) {
    EXPECT_TRUE(eng->Registry().Has("UIManager"));
    // SetUp attaches no manager, so this call has to create both the object and its component.
    EXPECT_EQ(UI::UIManager::GetInstance()->GetObject()->Name(), "UI.UIManager");
}

}  // namespace
