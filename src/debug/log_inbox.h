#pragma once
// Log lines from any thread, held until the main thread takes them. It listens to the engine's
// log while it lives. Bounded: beyond `capacity` waiting lines the oldest are dropped, and each
// text is capped, so a flood of logging cannot grow it without end.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace Debug {

class LogInbox {
public:
    LogInbox(std::size_t capacity, std::size_t maxTextBytes);
    ~LogInbox();
    LogInbox(const LogInbox&) = delete;
    LogInbox& operator=(const LogInbox&) = delete;

    // Appends the waiting lines to `out`, oldest first, and forgets them. Takes one short lock.
    void TakeAll(std::vector<engine::LogLine>& out);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;  // shared with the sink, which may still run once we are gone
    int m_sink;
};

}  // namespace Debug
