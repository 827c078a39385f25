#pragma once
// Tells a drag from a tap in one press of a mouse button or a finger, in canvas units: once the
// press has moved kDragStart from where it went down over something that scrolls, each move
// scrolls it and the release taps nothing; a press that never became a drag is a tap where it
// is released. Plain: the window and the driver give it the press and the engine's Scroll.

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/math.h"

namespace engine {

// How far a press moves before it is a drag, and how far one wheel click scrolls.
inline constexpr float kDragStart = 24;
inline constexpr float kWheelStep = 120;

class DragGesture {
public:
    // Scrolls what lies under `at` by `dy`; false when nothing there scrolls.
    using Scroller = std::function<bool(Vec2 at, float dy)>;
    explicit DragGesture(Scroller scroll) : m_scroll(std::move(scroll)) {}

    void Down(Vec2 at);
    void Move(Vec2 at);
    // True when the press was a tap (at `at`); false after a drag.
    bool Up(Vec2 at);
    bool Dragging() const { return m_dragging; }

private:
    Scroller m_scroll;
    std::optional<Vec2> m_down;
    Vec2 m_last;
    bool m_dragging = false;
};

}  // namespace engine
