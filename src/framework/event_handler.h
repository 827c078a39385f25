#pragma once
// A handler of an event with the arguments Args...: a callable bound to a target whose liveness
// is asked before every call. Made from a member function and its object, or from any callable
// with an explicit target (null for none, which counts as destroyed). Two handlers are equal
// when they call the same function on the same target; copies of one handler are equal.
// Holds no ownership of its target and never calls a dead one.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/live.h"

namespace Utils {

namespace event_handler_detail {
// clang-format off
template <class F, class Self, class... Args>
concept CallableFor = std::invocable<const std::decay_t<F>&, const Args&...> &&
                      !std::same_as<std::decay_t<F>, Self>;
// clang-format on
}  // namespace event_handler_detail

template <class... Args>
class EventHandler {
public:
    template <class C, class... Params>
    EventHandler(C* target, void (C::*method)(Params...))
        : EventHandler(target, ByValue(method),
                       [target, method](const Args&... a) { (target->*method)(a...); }) {
        CheckMethod<C, Params...>();
    }

    template <class C, class... Params>
    EventHandler(C* target, void (C::*method)(Params...) const)
        : EventHandler(target, ByValue(method),
                       [target, method](const Args&... a) { (target->*method)(a...); }) {
        CheckMethod<C, Params...>();
    }

    // Any callable; function pointers compare by value, other callables by identity.
    template <event_handler_detail::CallableFor<EventHandler, Args...> F>
    EventHandler(engine::Live* target, F&& fn) : EventHandler(target, Identity(fn), std::forward<F>(fn)) {}

    bool TargetAlive() const { return static_cast<bool>(m_target); }
    void operator()(const Args&... args) const { m_call(args...); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.m_targetId == b.m_targetId && a.m_sameFunction == b.m_sameFunction &&
               a.m_sameFunction(a.m_function.get(), b.m_function.get());
    }

private:
    template <class C, class... Params>
    static constexpr void CheckMethod() {
        static_assert(std::derived_from<C, engine::Live>, "a handler's target must be an engine::Live");
        static_assert(std::is_same_v<void(std::decay_t<Params>...), void(Args...)>,
                      "the method must take the event's argument types");
    }

    using SameFunction = bool (*)(const void*, const void*);

    struct FunctionKey {
        std::shared_ptr<const void> key;
        SameFunction same;
    };

    // Compares by value: same type (same comparator) and equal values.
    template <class K>
    static FunctionKey ByValue(K key) {
        return {std::make_shared<const K>(key), [](const void* a, const void* b) {
                    return *static_cast<const K*>(a) == *static_cast<const K*>(b);
                }};
    }

    template <class F>
    static FunctionKey Identity(const F& fn) {
        if constexpr (std::is_pointer_v<std::decay_t<F>> || std::is_member_pointer_v<std::decay_t<F>>) {
            return ByValue(std::decay_t<F>(fn));
        } else {
            return {std::make_shared<const char>(0), [](const void* a, const void* b) { return a == b; }};
        }
    }

    template <class F>
    EventHandler(engine::Live* target, FunctionKey key, F&& fn)
        : m_target(target),
          m_targetId(target),
          m_function(std::move(key.key)),
          m_sameFunction(key.same),
          m_call(std::forward<F>(fn)) {}

    engine::Ref<engine::Live> m_target;
    const void* m_targetId;
    std::shared_ptr<const void> m_function;
    SameFunction m_sameFunction;
    std::function<void(const Args&...)> m_call;
};

template <class C, class... Params>
EventHandler(C*, void (C::*)(Params...)) -> EventHandler<std::decay_t<Params>...>;
template <class C, class... Params>
EventHandler(C*, void (C::*)(Params...) const) -> EventHandler<std::decay_t<Params>...>;

}  // namespace Utils
