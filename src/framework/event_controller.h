#pragma once
// A named-event registry: each key holds an ordered list of handlers of one signature (no
// argument up to four), called in order by OnEvent. Before each call the handler's target is
// asked whether it still exists; handlers of destroyed targets are dropped and reported.
// A call walks the list as it was when the call began: a handler removed during the call is
// still called in it, a handler added waits for the next call.
// A plain object owned by whoever raises the events; one thread; no locks.
//
// OnEvent takes the argument types explicitly (`OnEvent<int, std::string>(key, 3, "x")`), so a
// literal never silently misses handlers of std::string.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "framework/event_error.h"
#include "framework/event_handler.h"
#include "framework/key_text.h"

namespace Utils {

template <class Key>
class EventController {
public:
    template <class... Args>
    void AddEvent(const Key& eventName, EventHandler<Args...> eventHandle) {
        static_assert(sizeof...(Args) <= kMaxArguments, "handlers take at most four arguments");
        auto it = eventMap.find(eventName);
        if (it == eventMap.end()) {
            eventMap.emplace(eventName, List<Args...>::Of(std::move(eventHandle)));
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            try {
                it->second = Combine(eventName, it->second, std::move(eventHandle));
            } catch (const std::exception&) {
                engine::Log::Error("AddEvent == null, eventName is " + KeyText(eventName));
            }
        } else if constexpr (sizeof...(Args) == 1) {
            if (it->second && !As<Args...>(it->second)) throw EventCastError(KeyText(eventName));
            it->second = Combine(eventName, it->second, std::move(eventHandle));
        } else {
            it->second = Combine(eventName, it->second, std::move(eventHandle));
        }
    }

    template <class... Args>
    void OnEvent(const Key& eventName, std::type_identity_t<const Args&>... args) {
        static_assert(sizeof...(Args) <= kMaxArguments, "handlers take at most four arguments");
        auto it = eventMap.find(eventName);
        if (it == eventMap.end()) return;
        // Lists are immutable: the snapshot stays as it is whatever the handlers change.
        const ListPtr snapshot = it->second;
        if (!snapshot) return;
        const auto* typed = As<Args...>(snapshot);
        for (std::size_t i = 0; i < snapshot->Size(); ++i) {
            if (!snapshot->TargetAlive(i)) {
                DropDeadHandler(eventName, *snapshot, i);
                if constexpr (sizeof...(Args) != kMaxArguments)
                    engine::Log::Error("gateList[i].Target == null, eventName is " + KeyText(eventName));
                continue;
            }
            if (typed) typed->handlers[i](args...);
        }
    }

    template <class... Args>
    void RemoveEvent(const Key& eventName, const EventHandler<Args...>& eventHandle) {
        static_assert(sizeof...(Args) <= kMaxArguments, "handlers take at most four arguments");
        auto it = eventMap.find(eventName);
        if (it == eventMap.end() || !it->second) return;
        const auto* typed = As<Args...>(it->second);
        if (!typed) throw EventArgumentError(KeyText(eventName), "remove");
        it->second = typed->Without(eventHandle);
    }

    void Clear() { eventMap.clear(); }

    // Handlers stored under the key now (0 for an unknown key).
    std::size_t HandlerCount(const Key& eventName) const {
        auto it = eventMap.find(eventName);
        return it == eventMap.end() || !it->second ? 0 : it->second->Size();
    }

private:
    static constexpr std::size_t kMaxArguments = 4;

    class ListBase;
    using ListPtr = std::shared_ptr<const ListBase>;  // null is the empty list

    class ListBase {
    public:
        virtual ~ListBase() = default;
        virtual std::size_t Size() const = 0;
        virtual bool TargetAlive(std::size_t i) const = 0;
        // This list less the last occurrence of `other`'s i-th handler; `other` has this signature.
        virtual ListPtr WithoutHandlerOf(const ListBase& other, std::size_t i) const = 0;
    };

    template <class... Args>
    class List final : public ListBase {
    public:
        std::vector<EventHandler<Args...>> handlers;

        static ListPtr Of(EventHandler<Args...> h) {
            auto list = std::make_shared<List>();
            list->handlers.push_back(std::move(h));
            return list;
        }
        ListPtr With(EventHandler<Args...> h) const {
            auto list = std::make_shared<List>(*this);
            list->handlers.push_back(std::move(h));
            return list;
        }
        ListPtr Without(const EventHandler<Args...>& h) const {
            for (std::size_t i = handlers.size(); i-- > 0;) {
                if (!(handlers[i] == h)) continue;
                if (handlers.size() == 1) return nullptr;
                auto list = std::make_shared<List>(*this);
                list->handlers.erase(list->handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return list;
            }
            return std::make_shared<List>(*this);
        }
        std::size_t Size() const override { return handlers.size(); }
        bool TargetAlive(std::size_t i) const override { return handlers[i].TargetAlive(); }
        ListPtr WithoutHandlerOf(const ListBase& other, std::size_t i) const override {
            return Without(static_cast<const List&>(other).handlers[i]);
        }
    };

    template <class... Args>
    static const List<Args...>* As(const ListPtr& list) {
        return dynamic_cast<const List<Args...>*>(list.get());
    }

    // Takes the dead handler out of the list stored now, so that handlers added or removed by
    // the handlers called before it stay added or removed, and a cleared key stays cleared.
    void DropDeadHandler(const Key& eventName, const ListBase& snapshot, std::size_t i) {
        auto it = eventMap.find(eventName);
        if (it == eventMap.end() || !it->second || typeid(*it->second) != typeid(snapshot)) return;
        it->second = it->second->WithoutHandlerOf(snapshot, i);
    }

    template <class... Args>
    static ListPtr Combine(const Key& eventName, const ListPtr& stored, EventHandler<Args...> h) {
        if (!stored) return List<Args...>::Of(std::move(h));
        const auto* typed = As<Args...>(stored);
        if (!typed) throw EventArgumentError(KeyText(eventName), "add");
        return typed->With(std::move(h));
    }

    std::unordered_map<Key, ListPtr> eventMap;
};

}  // namespace Utils
