/*
 * Runs the operation manager inside an engine whose frames are ticked by hand, and pins down when
 * an operation is checked, when its finish callback runs and when it leaves the working list.
 * SetUp builds a fresh engine for each test; a test then queues operations with Add and calls Pass
 * to run a frame. Operations built by Make append their name to a shared list when they finish, so
 * that list shows both what finished and in which order. WorkingCount tells how many entries
 * remain for later passes.
 */
#include "framework/async_operation_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/register.h"
#include "support/test_engine.h"

namespace {

using Utils::AsyncOperationManager;
using Utils::BaseAsyncOperation;
using Op = std::shared_ptr<Utils::IAsyncOperation>;

class OperationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        Utils::RegisterFrameworkComponents(eng->Registry());
        manager = AsyncOperationManager::instance();
    }
    // One frame of exactly one fixed step.
    void Pass() { eng->Tick(0.02); }
    // An operation with a null check counts as done, so Make("a") finishes at the first pass that
    // looks at it. The finish callback captures the fixture and records the name before running
    // extra, so an operation made inside extra is recorded after its maker.
    Op Make(std::string name, std::function<bool()> check = nullptr, std::function<void()> extra = nullptr) {
        return std::make_shared<BaseAsyncOperation>(std::move(check), [this, name, extra] {
            finished.push_back(name);
            if (extra) extra();
        });
    }
    std::unique_ptr<engine::Engine> eng;
    AsyncOperationManager* manager = nullptr;
    std::vector<std::string> finished;
};

TEST_F(OperationManagerTest, AddedOperationsWaitForTheNextPass) {
    manager->Add(Make("a"));
    EXPECT_TRUE(finished.empty());
    Pass();
    EXPECT_EQ(finished, std::vector<std::string>{"a"});
    Pass();
    EXPECT_EQ(finished.size(), 1u);  // never checked again
    EXPECT_EQ(manager->WorkingCount(), 0u);
}

TEST_F(OperationManagerTest, EmptyCallbacksAndPendingTests) {
    bool ready = false;
    manager->Add(std::make_shared<BaseAsyncOperation>(nullptr, nullptr));  // done, nothing to call
    manager->Add(Make("later", [&] { return ready; }));
    Pass();
    EXPECT_EQ(manager->WorkingCount(), 1u);
    ready = true;
    Pass();
    EXPECT_EQ(finished, std::vector<std::string>{"later"});
}

TEST_F(OperationManagerTest, WhileAnOperationIsPendingFramesKeepComing) {
    bool ready = false;
    manager->Add(Make("later", [&] { return ready; }));
    Pass();
    // Zero means a frame is due at once: the pending operation keeps the engine awake. Once it has
    // finished, the value becomes nullopt and no frame is asked for.
    EXPECT_EQ(eng->MicrosUntilDue(), 0) << "a worker's result is polled, not announced";
    ready = true;
    Pass();
    Pass();
    EXPECT_EQ(eng->MicrosUntilDue(), std::nullopt);
}

TEST_F(OperationManagerTest, AddedFromAFinishCallbackIsCheckedNextPass) {
    manager->Add(Make("outer", nullptr, [&] { manager->Add(Make("inner")); }));
    Pass();
    EXPECT_EQ(finished, std::vector<std::string>{"outer"});
    Pass();
    EXPECT_EQ(finished, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(OperationManagerTest, RemovedDuringAPassIsStillCheckedThenGone) {
    int laterChecks = 0;
    Op later = Make("later", [&] {
        ++laterChecks;
        return false;
    });
    // The remover is added first, so it finishes before the other operation is reached in the same
    // pass. The removal takes effect without cutting that pass short, which gives one check and
    // then an empty list.
    manager->Add(Make("remover", nullptr, [&] { manager->Remove(later); }));
    manager->Add(later);
    Pass();
    EXPECT_EQ(laterChecks, 1);
    EXPECT_EQ(manager->WorkingCount(), 0u);
    Pass();
    EXPECT_EQ(laterChecks, 1);
}

TEST_F(OperationManagerTest, RemoveOutsideAPassTakesItOut) {
    Op op = Make("x", [] { return false; });
    manager->Add(op);
    // Remove has to look among the operations not yet picked up by a pass as well as among the
    // working ones; the second half of the test covers the latter.
    manager->Remove(op);  // still waiting
    Pass();
    EXPECT_EQ(manager->WorkingCount(), 0u);
    manager->Add(op);
    Pass();
    manager->Remove(op);  // working
    EXPECT_EQ(manager->WorkingCount(), 0u);
}

TEST_F(OperationManagerTest, DuplicatesAreCheckedTwiceAndLeaveOneAtATime) {
    int checks = 0, finishes = 0;
    // Both entries share this one object and its counter. In the first pass the checks give 1 (not
    // done) and 2 (done), so one entry finishes and one stays; in the second pass the count is 3
    // and the other finishes. Finishing must therefore take out one entry, not all equal ones.
    Op op = std::make_shared<BaseAsyncOperation>([&] { return ++checks >= 2; }, [&] { ++finishes; });
    manager->Add(op);
    manager->Add(op);
    Pass();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(finishes, 1);  // the second check passed
    EXPECT_EQ(manager->WorkingCount(), 1u);
    Pass();
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(manager->WorkingCount(), 0u);
}

TEST_F(OperationManagerTest, ThrowingOperationsAreDroppedSilently) {
    engine::LogCapture log;
    // One operation throws from its check and the next from its finish callback. Both leave the
    // list, and neither keeps the operation behind them from finishing in the same pass.
    manager->Add(
        std::make_shared<BaseAsyncOperation>([]() -> bool { throw std::runtime_error("check"); }, nullptr));
    manager->Add(std::make_shared<BaseAsyncOperation>(nullptr, [] { throw std::runtime_error("finish"); }));
    manager->Add(Make("fine"));
    Pass();
    EXPECT_EQ(finished, std::vector<std::string>{"fine"});
    EXPECT_EQ(manager->WorkingCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
