#include "engine/ui/drag_gesture.h"

#include <cmath>
#include <utility>

namespace engine {

void DragGesture::Down(Vec2 at) {
    m_down = at;
    m_last = at;
    m_dragging = false;
}

// A press over nothing that scrolls stays a tap however far it moves, as it always was.
void DragGesture::Move(Vec2 at) {
    if (!m_down) return;
    if (!m_dragging) {
        if (std::hypot(at.x - m_down->x, at.y - m_down->y) < kDragStart) return;
        m_dragging = m_scroll(*m_down, at.y - m_down->y);
    } else {
        m_scroll(*m_down, at.y - m_last.y);
    }
    if (m_dragging) m_last = at;
}

// A release whose press went unseen (it went down outside the window) taps, as it always did.
bool DragGesture::Up(Vec2 at) {
    if (!m_down) return true;
    Move(at);
    m_down.reset();
    return !std::exchange(m_dragging, false);
}

}  // namespace engine
