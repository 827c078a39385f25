#pragma once
// A vertical scroll area: its object's rect is the window onto `content`, a child as tall as
// what it holds, which is moved up and down by drags, wheel turns and page presses, never past
// either end (content shorter than the window stays at its top). It sets only the content's
// position; the object's RectMask clips what lies outside.

#include "engine/core/component.h"

namespace engine {

class ScrollView final : public Component {
    ENGINE_COMPONENT(ScrollView)
public:
    Ref<Object> content;
    float pageShare = 0.85f;  // of the window's height that a page press moves

    // How far the content's top lies above the window's top: 0 .. MaxOffset().
    float Offset() const { return m_offset; }
    float MaxOffset() const;
    void ScrollTo(float offset);
    // Moves the content down by `dy` (up when negative): what a drag or a wheel turn asks.
    void ScrollBy(float dy);
    // The least move that brings the span of content from `top` to `bottom` (from the content's
    // top) into the window.
    void Show(float top, float bottom);
    // A page towards the end (positive) or the start (negative); the handler "Page" of page buttons.
    void Page(int pages);

    bool HandlesScroll() const override { return true; }
    void OnScroll(float dy) override { ScrollBy(dy); }
    void LayoutChildren() override;
    void Fields(FieldVisitor& v) override;
    void Handlers(HandlerTable& t) override;

private:
    float m_offset = 0;
};

}  // namespace engine
