#pragma once
// A finite-state machine base: a derived class fills dicStates and sets data; the machine keeps
// the current and previous state, forwards Execute, and queues dispatched events that the
// current state does not handle, offering them again (newest first) after every state change.
// One machine is driven from one thread; it takes no locks.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "framework/key_text.h"
#include "framework/state.h"

namespace Utils {

template <class T, class Enum>
class StateMachine {
public:
    virtual ~StateMachine() = default;

    void Execute() {
        if (curState) curState->Execute(data);
    }

    // Offers the event to the current state; never queued.
    void BroadcastEvent(const StateArgs& args) {
        if (curState) curState->StateEvent(data, args);
    }

    // Offers the event to the current state and queues it when unhandled; lost without a state.
    void DispatchEvent(const StateArgs& args) {
        if (curState && !curState->StateEvent(data, args))
            telegrams.push_back(std::make_shared<const StateArgs>(args));
    }

    void DischargeEvents() { telegrams.clear(); }

    void ChangeState(Enum state, const StateArgs& args = {}) {
        auto it = dicStates.find(state);
        if (it == dicStates.end()) {
            engine::Log::Warning("没有state  = " + KeyText(state));
        } else if (!(curState && curStateType == state && !curState->CanTransitionToSelf())) {
            prevStateType = curStateType;
            curStateType = state;
            if (curState) curState->Exit(data, args);
            prevState = curState;
            curState = it->second.get();
            curState->Enter(data, args);
        }
        ProcessEvents();
    }

    void RevertState(const StateArgs& args = {}) {
        if (prevState && curState) {
            std::swap(curStateType, prevStateType);
            curState->Exit(data, args);
            prevState->Enter(data, args);
            std::swap(curState, prevState);
        }
        ProcessEvents();
    }

    Enum GetState() const { return curStateType; }
    Enum GetPrevState() const { return prevStateType; }
    std::size_t PendingEventCount() const { return telegrams.size(); }

protected:
    std::unordered_map<Enum, std::unique_ptr<IState<T>>> dicStates;
    IState<T>* curState = nullptr;
    IState<T>* prevState = nullptr;
    Enum curStateType{};
    Enum prevStateType{};
    T data{};

private:
    using Telegram = std::shared_ptr<const StateArgs>;

    // Newest first, each queued event once, to the state current at that moment. A state may
    // change the queue while it is offered an event (change state, dispatch, discharge): the
    // walk follows the entries it started with, skips those gone since, leaves those added to
    // a later walk, and removes a handled entry wherever it now stands.
    void ProcessEvents() {
        if (!curState) return;
        const std::vector<Telegram> pending(telegrams.rbegin(), telegrams.rend());
        for (const Telegram& entry : pending) {
            if (std::find(telegrams.begin(), telegrams.end(), entry) == telegrams.end()) continue;
            if (!curState->StateEvent(data, *entry)) continue;
            if (auto at = std::find(telegrams.begin(), telegrams.end(), entry); at != telegrams.end())
                telegrams.erase(at);
        }
    }

    std::vector<Telegram> telegrams;
};

}  // namespace Utils
