/*
 * Sends each log line to stderr, to a bounded list of recent lines and to registered sinks, all
 * held in one hub behind one mutex. Write updates the hub under the lock but calls the sinks after
 * releasing it, on the thread that logged. LogCapture is built on this: it registers a sink that
 * appends to its own separately locked state, and removes that sink when destroyed.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/services.h"

namespace engine {

namespace {

struct Hub {
    std::mutex mutex;
    bool toStderr = true;
    std::deque<LogLine> recent;
    // Ordered by id, so sinks are called in the order they were added.
    std::map<int, Log::Sink> sinks;
    // Ids only count up, so removing an id twice cannot drop a sink added later.
    int nextId = 1;
};

// Never destroyed: worker threads may still log while the program's statics are torn down.
Hub& TheHub() {
    static Hub* hub = new Hub;
    return *hub;
}

// Sinks belong to their owners (a LogCapture removes its own); the switch is a setting.
const Services::Registration s_reset([] {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    hub.recent.clear();
});
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace Log {
void Write(LogLevel level, std::string_view text) {
    Hub& hub = TheHub();
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(hub.mutex);
        if (hub.toStderr) {
            // A string_view need not end in a zero byte, so the length is passed as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                         text.data());
        }
        hub.recent.push_back(line);
        if (hub.recent.size() > kRecentLimit) hub.recent.pop_front();
        sinks.reserve(hub.sinks.size());
        // Copied so that they can run unlocked: a sink may then log or add and remove sinks
        // without deadlocking on the hub's mutex. The price is that a sink removed meanwhile can
        // still get this line.
        for (auto& [id, sink] : hub.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void SetStderr(bool enabled) {
    std::lock_guard lock(TheHub().mutex);
    TheHub().toStderr = enabled;
}

std::vector<LogLine> Recent(std::size_t count) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    // Clamped so the iterator below cannot pass the beginning: 10 asked of 3 held gives all 3,
    // while 3 asked of 10 gives the last 3, oldest first.
    count = std::min(count, hub.recent.size());
    return {hub.recent.end() - static_cast<std::ptrdiff_t>(count), hub.recent.end()};
}

int AddSink(Sink sink) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    int id = hub.nextId++;
    hub.sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    hub.sinks.erase(id);
}

std::size_t SinkCount() {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    return hub.sinks.size();
}
}  // namespace Log

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>()) {
    // The sink holds the state weakly, since a copy of it taken by Write can outlive this capture;
    // it then finds the state gone and drops the line.
    std::weak_ptr<State> weak = m_state;
    m_sink = Log::AddSink([weak](const LogLine& line) {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        }
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_sink);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(m_state->mutex);
    std::vector<std::string> out;
    for (auto& line : m_state->lines)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_state->mutex);
    // An empty text matches the first line of that level.
    for (auto& line : m_state->lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->lines.clear();
}

}  // namespace engine
