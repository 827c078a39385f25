/*
 * Passes pointer events to the matching entries and keeps one selected trigger for the whole
 * program. A click is dispatched first and only then moves the selection, with Deselect sent
 * before Select. Because callbacks may destroy objects or change the selection, the code checks
 * its live references again after each call.
 */
#include "engine/ui/event_trigger.h"

#include "engine/core/services.h"

namespace engine {
namespace {
Ref<EventTrigger> s_selected;
// The selection is a static, so it needs an explicit way to be cleared.
const Services::Registration s_reset([] { s_selected = Ref<EventTrigger>(); });

EventTriggerType PointerType(PointerEventType type) {
    switch (type) {
        case PointerEventType::Down:
            return EventTriggerType::PointerDown;
        case PointerEventType::Up:
            return EventTriggerType::PointerUp;
        case PointerEventType::Click:
            return EventTriggerType::PointerClick;
        case PointerEventType::Enter:
            return EventTriggerType::PointerEnter;
        case PointerEventType::Exit:
            return EventTriggerType::PointerExit;
    }
    return EventTriggerType::PointerClick;
}
}  // namespace

EventTrigger* EventTrigger::Selected() {
    return s_selected.Get();
}

void EventTrigger::OnPointer(const PointerEvent& e) {
    Ref<EventTrigger> self(this);
    Dispatch(PointerType(e.type), e);
    // Clicking the trigger that is already selected sends neither Deselect nor Select.
    if (e.type != PointerEventType::Click || !self || s_selected == self) return;
    Ref<EventTrigger> previous = s_selected;
    // Changed before any callback runs, so Selected() already gives the new trigger during
    // Deselect.
    s_selected = self;
    if (previous) previous->Dispatch(EventTriggerType::Deselect, std::nullopt);
    // The Deselect callback may have destroyed this trigger or selected another one; Select is
    // then dropped.
    if (self && s_selected == self) Dispatch(EventTriggerType::Select, std::nullopt);
}

void EventTrigger::Dispatch(EventTriggerType type, std::optional<PointerEvent> pointer) {
    Ref<EventTrigger> self(this);
    const EventTriggerData data{type, GetObject(), pointer};
    // Entries added by a callback wait for the next event; the list may grow under the call.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && self; ++i) {
        if (triggers[i].eventID != type || !triggers[i].callback) continue;
        // Copied, because a callback that adds entries can move the list's storage while it is
        // running.
        Callback callback = triggers[i].callback;
        callback(data);
    }
}

}  // namespace engine
