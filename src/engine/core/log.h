#pragma once
// Logging at three levels, callable from any thread. Sinks: standard error (on by default),
// a ring of recent lines for the driver and the on-screen log window, and captures for tests.
// Never throws and never blocks on the caller's behalf beyond one short lock.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Standard error is a sink of its own so that tests and the driver can silence it.
void SetStderr(bool enabled);

inline constexpr std::size_t kRecentLimit = 1000;
// The last `count` lines of every level, oldest first (at most kRecentLimit are kept).
std::vector<LogLine> Recent(std::size_t count);

using Sink = std::function<void(const LogLine&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
// How many sinks are attached: a listener that outlives its owner shows here.
std::size_t SinkCount();
}  // namespace Log

// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_sink;
};

}  // namespace engine
