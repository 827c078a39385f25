/*
 * Keeps one offset and derives the content's position from it: paging, dragging and Show all go
 * through ScrollTo, which clamps, lays out and marks the engine dirty only on a real change.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

float ScrollView::MaxOffset() const {
    const Object* shown = content.Get();
    if (!shown) return 0;
    // Content 1000 tall at scale 1.5 in a 600 window can move 900; shorter content gives 0.
    return std::max(0.0f, shown->size.y * shown->localScale.y - GetObject()->size.y);
}

void ScrollView::ScrollTo(float offset) {
    const float held = std::clamp(offset, 0.0f, MaxOffset());
    if (held == m_offset) return;
    m_offset = held;
    LayoutChildren();
    if (Engine* e = GetObject()->GetEngine()) e->MarkDirty();
}

void ScrollView::ScrollBy(float dy) {
    ScrollTo(m_offset - dy);
}

void ScrollView::Show(float top, float bottom) {
    const float window = GetObject()->size.y;
    // A span already in view moves nothing; one taller than the window ends with its top at the
    // window's top, through the min below.
    if (top < m_offset)
        ScrollTo(top);
    else if (bottom > m_offset + window)
        ScrollTo(std::min(top, bottom - window));
}

void ScrollView::Page(int pages) {
    ScrollTo(m_offset + static_cast<float>(pages) * pageShare * GetObject()->size.y);
}

// The content's top at the window's top, less the offset; its height may have changed since.
void ScrollView::LayoutChildren() {
    Object* shown = content.Get();
    if (!shown) return;
    m_offset = std::clamp(m_offset, 0.0f, MaxOffset());
    const float height = shown->size.y * shown->localScale.y;
    shown->localPosition.y = -GetObject()->size.y / 2 + height / 2 - m_offset;
}

void ScrollView::Fields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("pageShare", pageShare);
    // A loaded offset is not checked here; LayoutChildren clamps it.
    v.Field("offset", m_offset);
}

void ScrollView::Handlers(HandlerTable& t) {
    t.Bind("Page", this, &ScrollView::Page);
}

}  // namespace engine
