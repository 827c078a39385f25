#pragma once
// Free functions over a UI subtree: find a node or a component by its node's name (the parent
// itself first, then depth-first, inactive nodes included), and attach a callback for a pointer
// or selection event to a node. Lookups that miss return absent and log nothing.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_trigger.h"

namespace UI::UIHelper {

engine::Object* FindChildByName(engine::Object* parent, std::string_view name);
bool FindChildByName(engine::Object* parent, std::string_view name, engine::Object*& target);

template <class T>
T* FindComponentByName(engine::Object* parent, std::string_view name) {
    if (!parent || !parent->IsAlive()) return nullptr;
    std::vector<T*> all;
    parent->GetComponentsInChildren(all, true);
    for (T* c : all)
        if (c->GetObject()->IsAlive() && c->GetObject()->Name() == name) return c;
    return nullptr;
}

template <class T>
bool FindComponentByName(engine::Object* parent, std::string_view name, T*& target) {
    target = FindComponentByName<T>(parent, name);
    return target != nullptr;
}

// Appends a new entry every call, so a callback added twice runs twice.
void AddEventTrigger(engine::Object* go, engine::EventTriggerType eventType,
                     engine::EventTrigger::Callback callback);

}  // namespace UI::UIHelper
