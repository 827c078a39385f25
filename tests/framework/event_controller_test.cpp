/*
 * Fixes the contract of the event controller: handlers, made of a target and a callable, are
 * registered under a key and called in registration order when OnEvent is given that key and
 * matching argument types. Listeners and receivers write to a shared record of calls, while a log
 * capture holds the reported errors, so a test can compare both after each step. Much of the code
 * covers what happens when the list changes during a call, when a target no longer exists, and
 * when signatures differ. Those last two depend on the number of arguments in the form used.
 */
#include "framework/event_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/test_engine.h"

using Utils::EventArgumentError;
using Utils::EventCastError;
using Utils::EventController;
using Utils::EventHandler;

namespace {

enum class Signal { Tap, Score };
// The controller's error text carries this name for the key, as in "eventName is Score".
std::string to_string(Signal s) {
    return s == Signal::Tap ? "Tap" : "Score";
}

struct Calls {
    std::vector<std::string> seen;
};

// Deriving from engine::Live lets a handler notice that its target is gone without the target
// being part of a scene. Tests use this by destroying a listener that is still registered.
class Listener : public engine::Live {
public:
    Listener(Calls& calls, std::string name) : m_calls(calls), m_name(std::move(name)) {}
    void Ping() { m_calls.seen.push_back(m_name); }
    void Score(int n) { m_calls.seen.push_back(m_name + ":" + std::to_string(n)); }
    void Name(const std::string& s) { m_calls.seen.push_back(m_name + ":" + s); }
    void Pair(int a, const std::string& b) { m_calls.seen.push_back(m_name + ":" + std::to_string(a) + b); }

private:
    Calls& m_calls;
    std::string m_name;
};

class Receiver final : public engine::Component {
    ENGINE_COMPONENT(Receiver)
public:
    Calls* calls = nullptr;
    // Accepts and ignores any arguments, so one receiver type serves handlers of every argument
    // count; only the owner's name is recorded.
    template <class... Args>
    void On(Args...) {
        calls->seen.push_back(GetObject()->Name());
    }
};

class EventControllerTest : public ::testing::Test {
protected:
    // Declared before the listeners because they keep a reference to it: members are constructed
    // in this order and destroyed in reverse.
    Calls calls;
    Listener a{calls, "a"}, b{calls, "b"}, c{calls, "c"};
    EventController<std::string> events;
    engine::LogCapture log;

    std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }
};

TEST_F(EventControllerTest, CallsInOrderTwiceWhenAddedTwiceAndRemoveTakesTheLastRegistration) {
    events.AddEvent("tap", EventHandler(&a, &Listener::Ping));
    events.AddEvent("tap", EventHandler(&b, &Listener::Ping));
    events.AddEvent("tap", EventHandler(&a, &Listener::Ping));
    events.OnEvent("tap");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a", "b", "a"}));

    calls.seen.clear();
    // Removal takes the match nearest the end: a, b, a becomes a, b. Taking the first match would
    // leave b, a and change the calling order.
    events.RemoveEvent("tap", EventHandler(&a, &Listener::Ping));  // an equal handler, made anew
    events.OnEvent("tap");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventControllerTest, ArgumentsReachEveryHandlerInOrder) {
    events.AddEvent("score", EventHandler(&a, &Listener::Score));
    // The argument type is spelled out for the lambda, whereas a member function pointer carries
    // it in its own type.
    events.AddEvent("score", EventHandler<int>(
                                 &b, [this](int n) { calls.seen.push_back("lambda:" + std::to_string(n)); }));
    events.AddEvent("pair", EventHandler(&c, &Listener::Pair));
    events.OnEvent<int>("score", 7);
    // Naming std::string makes the argument list match the one Pair was registered with; the
    // literal alone would not be deduced as std::string.
    events.OnEvent<int, std::string>("pair", 1, "x");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a:7", "lambda:7", "c:1x"}));
}

TEST_F(EventControllerTest, UnknownEmptiedAndClearedKeysAreSilent) {
    events.OnEvent("never");
    events.AddEvent("tap", EventHandler(&a, &Listener::Ping));
    events.RemoveEvent("tap", EventHandler(&a, &Listener::Ping));
    events.OnEvent("tap");
    events.AddEvent("other", EventHandler(&b, &Listener::Ping));
    events.Clear();
    events.OnEvent("other");
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_TRUE(log.Lines().empty());

    // Cleared and emptied keys take any signature again.
    events.AddEvent("other", EventHandler(&a, &Listener::Score));
    events.AddEvent("tap", EventHandler(&a, &Listener::Name));
    events.OnEvent<int>("other", 1);
    events.OnEvent<std::string>("tap", "z");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a:1", "a:z"}));
}

TEST_F(EventControllerTest, ACallWalksTheListAsItWasWhenItBegan) {
    EventHandler<> late(&c, &Listener::Ping);
    EventHandler<> added(&b, &Listener::Ping);
    // The handler changes the list while it is being called. The running call still reaches the
    // removed handler and not the added one, and afterwards the list holds the first handler and
    // the added one, hence a count of 2.
    events.AddEvent("tap", EventHandler<>(&a, [&] {
                        calls.seen.push_back("a");
                        events.RemoveEvent("tap", late);
                        events.AddEvent("tap", added);
                    }));
    events.AddEvent("tap", late);
    events.OnEvent("tap");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a", "c"}));  // c removed, still called; b waits
    EXPECT_EQ(events.HandlerCount("tap"), 2u);
}

TEST_F(EventControllerTest, CopiesOfAHandlerAreEqualAndDistinctCallablesAreNot) {
    auto ping = [this] { calls.seen.push_back("x"); };
    // A handler built from a lambda gets its own identity, which copies keep. To unregister such a
    // handler, a caller has to hold on to it or a copy.
    EventHandler<> first(&a, ping);
    EventHandler<> second(&a, ping);  // same code, another handler
    EventHandler<> copy = first;
    EXPECT_EQ(first, copy);
    EXPECT_FALSE(first == second);
    // Member function handlers compare by target and method, which is why RemoveEvent accepts one
    // made on the spot.
    EXPECT_EQ(EventHandler(&a, &Listener::Ping), EventHandler(&a, &Listener::Ping));
    EXPECT_FALSE(EventHandler(&a, &Listener::Ping) == EventHandler(&b, &Listener::Ping));

    void (*freeFunction)() = [] {};
    // Plain function pointers can be compared too, so two handlers built from the same one are
    // equal.
    EXPECT_EQ(EventHandler<>(&a, freeFunction), EventHandler<>(&a, freeFunction));

    events.AddEvent("tap", first);
    events.RemoveEvent("tap", second);  // not registered: nothing changes
    EXPECT_EQ(events.HandlerCount("tap"), 1u);
    events.RemoveEvent("tap", copy);
    EXPECT_EQ(events.HandlerCount("tap"), 0u);
}

// The middle of three handlers belongs to a destroyed scene object, for each form.
template <class... Args>
void DeadMiddleHandler(bool logs, Args... args) {
    auto eng = testing_support::MakeEngine();
    Calls calls;
    std::vector<Receiver*> receivers;
    for (const char* name : {"first", "middle", "last"}) {
        // Each receiver sits on its own object, so destroying the middle object leaves its
        // neighbours alive.
        auto* r = eng->CreateObject(name)->AddComponent<Receiver>();
        r->calls = &calls;
        receivers.push_back(r);
    }
    EventController<Signal> events;
    // The lambda holds a raw pointer to the component. After the object is destroyed, only the
    // check of the handler's target keeps the call from going through that pointer.
    for (Receiver* r : receivers)
        events.AddEvent(Signal::Score, EventHandler<Args...>(r, [r](const Args&... a) { r->On(a...); }));
    eng->Destroy(receivers[1]->GetObject());

    // Capturing starts after the object is destroyed, so the log holds just what OnEvent itself
    // reports.
    engine::LogCapture log;
    events.template OnEvent<Args...>(Signal::Score, args...);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first", "last"}));
    // The dead entry is dropped whether or not it is reported: three handlers become two in the
    // silent form as well.
    EXPECT_EQ(events.HandlerCount(Signal::Score), 2u);
    const auto errors = log.Texts(engine::LogLevel::Error);
    if (logs)
        EXPECT_EQ(errors, (std::vector<std::string>{"gateList[i].Target == null, eventName is Score"}));
    else
        EXPECT_TRUE(errors.empty());
}

TEST(EventControllerDeadTargets, DroppedAndReportedByEveryFormButTheFourArgumentOne) {
    DeadMiddleHandler(true);
    DeadMiddleHandler(true, 1);
    DeadMiddleHandler(true, 1, std::string("two"));
    DeadMiddleHandler(true, 1, 2.0f, 'c');
    DeadMiddleHandler(false, 1, 2, 3, 4);
}

TEST_F(EventControllerTest, AHandlerWithoutTargetCountsAsDestroyed) {
    // The callable would work, but a null target is treated like a destroyed one: the handler is
    // reported, dropped and not called.
    events.AddEvent("tap", EventHandler<>(nullptr, [this] { calls.seen.push_back("orphan"); }));
    events.AddEvent("tap", EventHandler(&a, &Listener::Ping));
    events.OnEvent("tap");
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"gateList[i].Target == null, eventName is tap"}));
    EXPECT_EQ(events.HandlerCount("tap"), 1u);
}

TEST_F(EventControllerTest, DroppingADeadHandlerKeepsWhatEarlierHandlersChanged) {
    auto doomed = std::make_unique<Listener>(calls, "doomed");
    EventHandler<> added(&c, &Listener::Ping);
    EventHandler<> removed(&b, &Listener::Ping);
    // Dropping the dead handler has to edit the current list. Writing back the list the call began
    // with, minus the dead entry, would bring b back and lose c.
    events.AddEvent("tap", EventHandler<>(&a, [&] {
                        events.AddEvent("tap", added);
                        events.RemoveEvent("tap", removed);
                    }));
    events.AddEvent("tap", removed);
    events.AddEvent("tap", EventHandler(doomed.get(), &Listener::Ping));
    doomed.reset();

    events.OnEvent("tap");  // b runs (still in this call's list), the dead one is dropped
    calls.seen.clear();
    // The list is now a and c. The first handler appends c once more, which this call does not
    // see, so c is recorded once while the count reaches 3.
    events.OnEvent("tap");  // a, then c added by the first call; b stays removed
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"c"}));
    EXPECT_EQ(events.HandlerCount("tap"), 3u);  // a, c, and c added again by this call
}

TEST_F(EventControllerTest, ClearDuringACallIsNotUndoneByDroppingADeadHandler) {
    auto doomed = std::make_unique<Listener>(calls, "doomed");
    // The call goes on with the list it began with after Clear has emptied the controller. It
    // therefore still meets and reports the dead handler, but must not recreate the key when
    // dropping it.
    events.AddEvent("tap", EventHandler<>(&a, [&] { events.Clear(); }));
    events.AddEvent("tap", EventHandler(doomed.get(), &Listener::Ping));
    doomed.reset();
    events.OnEvent("tap");
    EXPECT_EQ(events.HandlerCount("tap"), 0u);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(EventControllerTest, AMismatchedOnEventCallsNothingButStillDropsTheDead) {
    auto doomed = std::make_unique<Listener>(calls, "doomed");
    events.AddEvent("score", EventHandler(&a, &Listener::Score));
    events.AddEvent("score", EventHandler(doomed.get(), &Listener::Score));
    doomed.reset();
    // The key holds int handlers, so a call without arguments matches none of them, yet it still
    // removes the dead one and reports it.
    events.OnEvent("score");
    // Argument types must match exactly; a long is not converted to int. No dead handler is left
    // by now, so the error count stays at one.
    events.OnEvent<long>("score", 5L);
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(events.HandlerCount("score"), 1u);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"gateList[i].Target == null, eventName is score"}));
}

TEST_F(EventControllerTest, EachFormReportsASignatureMismatchItsOwnWayAndChangesNothing) {
    events.AddEvent("one", EventHandler(&a, &Listener::Score));
    events.AddEvent("none", EventHandler(&a, &Listener::Ping));

    // The form without arguments logs the mismatch and ignores the handler instead of throwing.
    events.AddEvent("one", EventHandler(&b, &Listener::Ping));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"AddEvent == null, eventName is one"}));

    // The form is chosen by the handler being added, not by those already present. One argument
    // gives EventCastError, whether the key holds another argument type or none; two, three and
    // four arguments give EventArgumentError.
    EXPECT_THROW(events.AddEvent("one", EventHandler(&b, &Listener::Name)), EventCastError);
    EXPECT_THROW(events.AddEvent("none", EventHandler(&b, &Listener::Score)), EventCastError);
    EXPECT_THROW(events.AddEvent("one", EventHandler(&b, &Listener::Pair)), EventArgumentError);
    EXPECT_THROW(events.AddEvent("one", EventHandler<int, int, int>(&b, [](int, int, int) {})),
                 EventArgumentError);
    EXPECT_THROW(events.AddEvent("one", EventHandler<int, int, int, int>(&b, [](int, int, int, int) {})),
                 EventArgumentError);
    // Removing is stricter than adding: here the form without arguments throws too, and the
    // one-argument form uses EventArgumentError.
    EXPECT_THROW(events.RemoveEvent("one", EventHandler(&a, &Listener::Ping)), EventArgumentError);
    EXPECT_THROW(events.RemoveEvent("none", EventHandler(&a, &Listener::Score)), EventArgumentError);

    try {
        events.AddEvent("one", EventHandler(&b, &Listener::Name));
    } catch (const std::runtime_error& e) {
        // The message quotes the key, so a failed registration can be traced to its event.
        EXPECT_NE(std::string(e.what()).find("'one'"), std::string::npos) << e.what();
    }
    // None of the refused calls above touched the list: the original int handler is still the sole
    // entry and still answers.
    EXPECT_EQ(events.HandlerCount("one"), 1u);
    events.OnEvent<int>("one", 3);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventControllerTest, AnErrorFromAHandlerEndsTheCall) {
    events.AddEvent("tap", EventHandler<>(&a, [] { throw std::runtime_error("boom"); }));
    events.AddEvent("tap", EventHandler(&b, &Listener::Ping));
    // The exception passes through OnEvent to its caller, so the second handler is not reached.
    // Both registrations stay in place for later calls.
    EXPECT_THROW(events.OnEvent("tap"), std::runtime_error);
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(events.HandlerCount("tap"), 2u);
}

}  // namespace
