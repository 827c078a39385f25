/*
 * Searches recurse through the living part of a UI tree, and event callbacks are stored on one
 * trigger component per node, which is created the first time it is needed.
 */
#include "framework/ui/ui_helper.h"

namespace UI::UIHelper {

engine::Object* FindChildByName(engine::Object* parent, std::string_view name) {
    // A dead node ends its branch: neither it nor anything below it can match.
    if (!parent || !parent->IsAlive()) return nullptr;
    if (parent->Name() == name) return parent;
    for (const auto& child : parent->Children())
        if (engine::Object* found = FindChildByName(child.get(), name)) return found;
    return nullptr;
}

bool FindChildByName(engine::Object* parent, std::string_view name, engine::Object*& target) {
    // Written on a miss too, so the caller's earlier value is replaced by null.
    target = FindChildByName(parent, name);
    return target != nullptr;
}

void AddEventTrigger(engine::Object* go, engine::EventTriggerType eventType,
                     engine::EventTrigger::Callback callback) {
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    trigger->triggers.push_back({eventType, std::move(callback)});
}

}  // namespace UI::UIHelper
