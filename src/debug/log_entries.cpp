/*
 * Holds the lines in a deque and hands out views that point into it, so a view goes stale once Add
 * drops a line or Clear runs.
 */
#include "debug/log_entries.h"

#include <string_view>
#include <unordered_map>

namespace Debug {

void LogEntries::Add(engine::LogLine line) {
    // With no capacity, the full check below would pop from an empty deque.
    if (m_capacity == 0) return;
    if (m_lines.size() == m_capacity) m_lines.pop_front();
    m_lines.push_back(std::move(line));
}

void LogEntries::View(bool folded, std::vector<Line>& out) const {
    out.clear();
    if (!folded) {
        for (const engine::LogLine& line : m_lines) out.push_back({&line, 1});
        return;
    }
    struct Key {
        engine::LogLevel level;
        std::string_view text;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string_view>()(k.text) * 3 + static_cast<std::size_t>(k.level);
        }
    };
    std::unordered_map<Key, std::size_t, Hash> firstAt;
    firstAt.reserve(m_lines.size());
    for (const engine::LogLine& line : m_lines) {
        // A new key remembers its index in `out`: lines A, B, A give A with 2, then B with 1.
        auto [it, fresh] = firstAt.try_emplace(Key{line.level, line.text}, out.size());
        if (fresh)
            out.push_back({&line, 1});
        else
            ++out[it->second].count;
    }
}

}  // namespace Debug
