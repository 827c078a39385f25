/*
 * Drives a state machine with scripted states that write each call into a journal, so the tests
 * can compare exact call orders. A change exits the old state, enters the new one and then offers
 * it the queued events, newest first. A dispatched event goes to the current state at once and is
 * queued if that state does not handle it; a broadcast is not queued. The later tests change the
 * queue or the state from inside an event hook, while the queue is being walked. Most tests empty
 * the journal with Take just before the step of interest.
 */
#include "framework/state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

using Utils::IState;
using Utils::StateArgs;
using Utils::StateMachine;

namespace {

// None stands for having no state: it is reported as the previous state after the first change.
enum class Mode { None, Idle, Walk, Run };
std::string to_string(Mode m) {
    switch (m) {
        case Mode::None:
            return "None";
        case Mode::Idle:
            return "Idle";
        case Mode::Walk:
            return "Walk";
        case Mode::Run:
            return "Run";
    }
    return "?";
}

struct Journal {
    std::vector<std::string> lines;
};

std::string Name(const StateArgs& args) {
    // Expects the first argument to hold exactly a std::string: at throws on an empty list, and
    // any_cast throws on another type.
    return std::any_cast<std::string>(args.at(0));
}
StateArgs Event(const char* name) {
    // The explicit std::string matters: a bare literal would be stored as a const char pointer,
    // which Name could not read back.
    return {std::string(name)};
}

// A state that records every call and handles the events named in `handles`.
class ScriptState : public IState<Journal*> {
public:
    ScriptState(std::string name, std::set<std::string> handles = {}, bool toSelf = false)
        : m_name(std::move(name)), m_handles(std::move(handles)), m_toSelf(toSelf) {}

    std::function<void(const StateArgs&)> onEvent;  // runs before the event is answered

    void Enter(Journal* j, const StateArgs&) override { j->lines.push_back(m_name + ".Enter"); }
    void Execute(Journal* j) override { j->lines.push_back(m_name + ".Execute"); }
    void Exit(Journal* j, const StateArgs&) override { j->lines.push_back(m_name + ".Exit"); }
    // The journal line is written before the hook runs, so whatever the hook sets off appears
    // after it. A true result means the event is handled and need not wait.
    bool StateEvent(Journal* j, const StateArgs& args) override {
        j->lines.push_back(m_name + "?" + Name(args));
        if (onEvent) onEvent(args);
        return m_handles.count(Name(args)) > 0;
    }
    bool CanTransitionToSelf() override { return m_toSelf; }

private:
    std::string m_name;
    std::set<std::string> m_handles;
    bool m_toSelf;
};

class Machine : public StateMachine<Journal*, Mode> {
public:
    explicit Machine(Journal* journal) { data = journal; }
    // The machine owns the state; the returned reference lets a test attach a hook afterwards and
    // holds until the same mode is added again.
    ScriptState& Add(Mode mode, std::set<std::string> handles = {}, bool toSelf = false) {
        auto state = std::make_unique<ScriptState>(to_string(mode), std::move(handles), toSelf);
        ScriptState& ref = *state;
        dicStates[mode] = std::move(state);
        return ref;
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    Journal journal;
    Machine machine{&journal};
    engine::LogCapture log;

    // Returns the lines so far and leaves the journal empty, so each comparison covers just the
    // steps since the last one.
    std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(StateMachineTest, FirstChangeOnlyEntersAndLaterChangesExitThenEnter) {
    machine.Add(Mode::Idle);
    machine.Add(Mode::Walk);
    machine.ChangeState(Mode::Idle);
    EXPECT_EQ(Take(), (Lines{"Idle.Enter"}));
    EXPECT_EQ(machine.GetState(), Mode::Idle);
    EXPECT_EQ(machine.GetPrevState(), Mode::None);

    machine.ChangeState(Mode::Walk);
    machine.Execute();
    EXPECT_EQ(Take(), (Lines{"Idle.Exit", "Walk.Enter", "Walk.Execute"}));
    EXPECT_EQ(machine.GetPrevState(), Mode::Idle);
}

TEST_F(StateMachineTest, WithoutAStateNothingRunsAndDispatchedEventsAreLost) {
    machine.Add(Mode::Idle);
    machine.Execute();
    machine.BroadcastEvent(Event("x"));
    // There is no state to refuse the event, so it is dropped instead of queued.
    machine.DispatchEvent(Event("x"));
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(machine.PendingEventCount(), 0u);
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateReentersOnlyWhenItAllows) {
    machine.Add(Mode::Idle);
    machine.Add(Mode::Walk, {}, true);
    machine.ChangeState(Mode::Idle);
    // Idle handles nothing, so this event stays queued for the rest of the test and shows when the
    // queue is offered.
    machine.DispatchEvent(Event("e"));
    Take();

    machine.ChangeState(Mode::Idle);
    EXPECT_EQ(Take(), (Lines{"Idle?e"}));  // no Exit, no Enter; the queue is offered again

    machine.ChangeState(Mode::Walk);
    Take();
    machine.ChangeState(Mode::Walk);
    EXPECT_EQ(Take(), (Lines{"Walk.Exit", "Walk.Enter", "Walk?e"}));
    // Re-entering counts as a real change, so the state becomes its own previous state.
    EXPECT_EQ(machine.GetPrevState(), Mode::Walk);
}

TEST_F(StateMachineTest, AnUnknownStateIsWarnedAboutAndTheQueueStillOffered) {
    machine.Add(Mode::Idle);
    machine.ChangeState(Mode::Idle);
    machine.DispatchEvent(Event("e"));
    Take();
    // Run was not added. The machine stays in Idle without leaving it, but still offers the queue
    // as after any change request.
    machine.ChangeState(Mode::Run);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (Lines{"没有state  = Run"}));
    EXPECT_EQ(Take(), (Lines{"Idle?e"}));
    EXPECT_EQ(machine.GetState(), Mode::Idle);
}

TEST_F(StateMachineTest, UnhandledEventsWaitInOrderAndAreOfferedNewestFirst) {
    machine.Add(Mode::Idle);
    machine.Add(Mode::Walk, {"2"});
    machine.Add(Mode::Run);
    machine.ChangeState(Mode::Idle);
    for (const char* e : {"1", "2", "3"}) machine.DispatchEvent(Event(e));
    EXPECT_EQ(machine.PendingEventCount(), 3u);
    Take();

    // The queue is 1, 2, 3 and is walked from the end. Walk takes 2 out of the middle, and the
    // walk must still reach 1; Run is then offered 3 and 1.
    machine.ChangeState(Mode::Walk);
    EXPECT_EQ(Take(), (Lines{"Idle.Exit", "Walk.Enter", "Walk?3", "Walk?2", "Walk?1"}));
    machine.ChangeState(Mode::Run);
    EXPECT_EQ(Take(), (Lines{"Walk.Exit", "Run.Enter", "Run?3", "Run?1"}));

    machine.BroadcastEvent(Event("4"));
    EXPECT_EQ(machine.PendingEventCount(), 2u);  // broadcasts never wait
    machine.DischargeEvents();
    EXPECT_EQ(machine.PendingEventCount(), 0u);
}

TEST_F(StateMachineTest, RevertSwapsBackToThePreviousState) {
    machine.Add(Mode::Idle);
    machine.Add(Mode::Walk);
    machine.RevertState();  // nothing to revert
    machine.ChangeState(Mode::Idle);
    machine.RevertState();  // no previous state yet
    EXPECT_EQ(machine.GetState(), Mode::Idle);
    machine.ChangeState(Mode::Walk);
    machine.DispatchEvent(Event("e"));
    Take();

    // A revert is a full change with exit, enter and an offer of the queue. It also updates the
    // previous state, which is now Walk.
    machine.RevertState();
    machine.Execute();
    EXPECT_EQ(Take(), (Lines{"Walk.Exit", "Idle.Enter", "Idle?e", "Idle.Execute"}));
    EXPECT_EQ(machine.GetState(), Mode::Idle);
    EXPECT_EQ(machine.GetPrevState(), Mode::Walk);
}

// A state may change the queue while it is offered a queued event.
TEST_F(StateMachineTest, AStateThatDischargesTheQueueMidWalkEndsTheWalk) {
    machine.Add(Mode::Idle);
    // Emptying the queue at the first offer leaves nothing at the positions still to be visited,
    // so the walk has to stop instead of reading on to 2 and 1.
    machine.Add(Mode::Walk).onEvent = [&](const StateArgs&) { machine.DischargeEvents(); };
    machine.ChangeState(Mode::Idle);
    for (const char* e : {"1", "2", "3"}) machine.DispatchEvent(Event(e));
    Take();
    machine.ChangeState(Mode::Walk);
    EXPECT_EQ(Take(), (Lines{"Idle.Exit", "Walk.Enter", "Walk?3"}));
    EXPECT_EQ(machine.PendingEventCount(), 0u);
}

TEST_F(StateMachineTest, EventsDispatchedMidWalkWaitForTheNextWalk) {
    machine.Add(Mode::Idle);
    auto& walk = machine.Add(Mode::Walk, {"1"});
    machine.ChangeState(Mode::Idle);
    for (const char* e : {"1", "2"}) machine.DispatchEvent(Event(e));
    walk.onEvent = [&](const StateArgs& args) {
        // The new event is offered to Walk straight away, which is why it appears between 2 and 1.
        // Unhandled, it joins the end: 1, 2, new. The running walk goes on downwards to 1, which
        // is handled, leaving 2 and new.
        if (Name(args) == "2") machine.DispatchEvent(Event("new"));
    };
    Take();
    machine.ChangeState(Mode::Walk);
    EXPECT_EQ(Take(), (Lines{"Idle.Exit", "Walk.Enter", "Walk?2", "Walk?new", "Walk?1"}));
    EXPECT_EQ(machine.PendingEventCount(), 2u);  // "2" and "new", in dispatch order
    walk.onEvent = nullptr;
    // Walk does not allow a change to itself, so this merely offers the queue again, now with the
    // newest event first.
    machine.ChangeState(Mode::Walk);
    EXPECT_EQ(Take(), (Lines{"Walk?new", "Walk?2"}));
}

TEST_F(StateMachineTest, AStateChangeMidWalkOffersEachRemainingEventToTheNewState) {
    machine.Add(Mode::Idle);
    auto& walk = machine.Add(Mode::Walk, {"3"});
    machine.Add(Mode::Run, {"1"});
    machine.ChangeState(Mode::Idle);
    for (const char* e : {"1", "2", "3"}) machine.DispatchEvent(Event(e));
    walk.onEvent = [&](const StateArgs& args) {
        // The hook changes state while Walk is still answering 3. Run takes 1 in the inner walk,
        // and Walk then reports 3 as handled, so 2 is the one event left. The outer walk has to
        // cope with a queue that shrank beneath it.
        if (Name(args) == "3") machine.ChangeState(Mode::Run);
    };
    Take();
    machine.ChangeState(Mode::Walk);
    // The inner walk (Run) sees 3, 2, 1 and takes 1; the outer walk goes on with 2 in Run.
    EXPECT_EQ(Take(), (Lines{"Idle.Exit", "Walk.Enter", "Walk?3", "Walk.Exit", "Run.Enter", "Run?3", "Run?2",
                             "Run?1", "Run?2"}));
    EXPECT_EQ(machine.PendingEventCount(), 1u);
    EXPECT_EQ(machine.GetState(), Mode::Run);
}

}  // namespace
