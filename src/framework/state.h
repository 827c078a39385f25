#pragma once
// A state of StateMachine<T, Enum>: entered, updated, offered events and left, always with the
// machine's target. An event is an array of values the machine never looks inside.

#include <any>
#include <vector>

namespace Utils {

using StateArgs = std::vector<std::any>;

template <class T>
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(T target, const StateArgs& args) = 0;
    virtual void Execute(T target) = 0;
    virtual void Exit(T target, const StateArgs& args) = 0;
    // True when the state handled the event; an unhandled dispatched event is queued.
    virtual bool StateEvent(T target, const StateArgs& args) = 0;
    // Whether a change to the state that is already current runs Exit and Enter again.
    virtual bool CanTransitionToSelf() = 0;
};

}  // namespace Utils
