/*
 * Copies each logged line into a mutex-guarded queue from the sink, on whichever thread logs, and
 * moves the whole queue out in TakeAll.
 */
#include "debug/log_inbox.h"

#include <deque>
#include <mutex>

#include "debug/log_text.h"

namespace Debug {

struct LogInbox::Queue {
    std::mutex mutex;
    std::deque<engine::LogLine> lines;
    std::size_t capacity;
    std::size_t maxTextBytes;
};

LogInbox::LogInbox(std::size_t capacity, std::size_t maxTextBytes) : m_queue(std::make_shared<Queue>()) {
    m_queue->capacity = capacity;
    m_queue->maxTextBytes = maxTextBytes;
    // The sink holds only a weak pointer: a call arriving after destruction finds no queue, and
    // one already running keeps it alive until it returns.
    std::weak_ptr<Queue> weak = m_queue;
    m_sink = engine::Log::AddSink([weak](const engine::LogLine& line) {
        std::shared_ptr<Queue> queue = weak.lock();
        if (!queue || queue->capacity == 0) return;
        // Copied and capped before locking, to keep the lock short.
        engine::LogLine kept{line.level, CapUtf8(line.text, queue->maxTextBytes)};
        std::lock_guard lock(queue->mutex);
        if (queue->lines.size() == queue->capacity) queue->lines.pop_front();
        queue->lines.push_back(std::move(kept));
    });
}

LogInbox::~LogInbox() {
    engine::Log::RemoveSink(m_sink);
}

void LogInbox::TakeAll(std::vector<engine::LogLine>& out) {
    std::lock_guard lock(m_queue->mutex);
    for (engine::LogLine& line : m_queue->lines) out.push_back(std::move(line));
    m_queue->lines.clear();
}

}  // namespace Debug
