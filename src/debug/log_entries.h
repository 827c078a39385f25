#pragma once
// The log window's lines: at most `capacity`, oldest first, the oldest dropped to make room, and
// the view a window shows of them, every line or with identical lines folded. Main thread only;
// knows nothing of widgets.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Debug {

class LogEntries {
public:
    struct Line {
        const engine::LogLine* entry;
        std::size_t count;  // how many identical lines this one stands for
    };

    explicit LogEntries(std::size_t capacity) : m_capacity(capacity) {}

    void Add(engine::LogLine line);
    void Clear() { m_lines.clear(); }
    std::size_t Size() const { return m_lines.size(); }
    std::size_t Capacity() const { return m_capacity; }
    const engine::LogLine& At(std::size_t i) const { return m_lines[i]; }

    // Every line with a count of 1; or, folded, one line per distinct level and text at its first
    // occurrence, counting them all. Reuses `out`.
    void View(bool folded, std::vector<Line>& out) const;

private:
    std::size_t m_capacity;
    std::deque<engine::LogLine> m_lines;
};

}  // namespace Debug
