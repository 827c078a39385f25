/*
 * Keeps a journal of analytics calls: starting or stopping a session and switching exception
 * reporting each append one JSON line to the records file. The open session and the terminate
 * handler in use are process-wide state, changed under one mutex. Failures on the way to the file
 * end as log warnings, so the caller sees no difference.
 */
#include "engine/sdk/analytics.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/io/persistent_folder.h"

namespace engine::sdk::Analytics {

namespace {

// The start time is on the steady clock, so setting the system clock does not distort a session's
// length. `previous` has meaning only while `reporting` is true.
struct State {
    std::mutex mutex;
    std::optional<std::chrono::steady_clock::time_point> openedAt;
    bool reporting = false;
    std::terminate_handler previous = nullptr;
};

State& Shared() {
    // Made on first use, so the static registration below and calls from other files do not depend
    // on initialisation order.
    static State state;
    return state;
}

// Puts back the terminate handler it replaced, and writes no record: no session ended.
const Services::Registration s_reset([] {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.reporting) std::set_terminate(state.previous);
    state.reporting = false;
    state.openedAt.reset();
});

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // tm counts years from 1900 and months from 0, so 124 and 2 print as 2024-03. gmtime_r fills a
    // local struct, which keeps this usable from several threads at once.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The key identifies the game to the analytics service; a record on disk needs no more than
// enough of it to tell builds apart.
std::string MaskKey(std::string_view key) {
    // "abcdef123456" becomes "****3456". A key of four characters or fewer leaves just the stars,
    // as its tail would be the whole key.
    return "****" + std::string(key.size() > 4 ? key.substr(key.size() - 4) : std::string_view{});
}

nlohmann::ordered_json Record(const char* event) {
    nlohmann::ordered_json record;
    record["event"] = event;
    record["time"] = UtcNow();
    return record;
}

// Also called from the terminate handler, so nothing may be thrown out of it.
void Append(const nlohmann::ordered_json& record) noexcept {
    try {
        const std::filesystem::path file = RecordsFile();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Warning("analytics: cannot create " + file.parent_path().string() + ": " + ec.message());
            return;
        }
        // Compact output escapes line breaks inside strings, so one record stays one line. Invalid
        // UTF-8 is replaced; the default handling would throw and lose the record.
        const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (out) out << line << std::flush;
        // The stream is tested again after the flush, so the folder is reported as changed only
        // once the line has been written out.
        if (out) PersistentFolder::Changed();
        if (!out) Log::Warning("analytics: cannot write " + file.string() + ": " + std::strerror(errno));
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics: record not written: ") + e.what());
    } catch (...) {
        Log::Warning("analytics: record not written");
    }
}

// The game relies on no result from analytics, so nothing of it may reach the caller.
template <class F>
void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics: call failed: ") + e.what());
    } catch (...) {
        Log::Warning("analytics: call failed");
    }
}

[[noreturn]] void RecordUncaught() {
    // There is no current exception when std::terminate was called directly; nothing is recorded
    // then.
    if (std::exception_ptr error = std::current_exception()) {
        nlohmann::ordered_json record = Record("uncaughtException");
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            record["what"] = e.what();
        } catch (...) {
            record["what"] = "unknown exception";
        }
        Append(record);
    }
    // The replaced handler still gets its turn. The abort covers having none, or one that returns,
    // since a terminate handler must not return.
    if (std::terminate_handler previous = Shared().previous) previous();
    std::abort();
}

}  // namespace

std::filesystem::path RecordsFile() {
    return Paths::PersistentPath() / "analytics" / "sessions.jsonl";
}

void StartSession(std::string_view appKey, std::string_view channel) {
    Guarded([&] {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // Starting again while a session is open moves its start time without writing a stop
        // record.
        state.openedAt = std::chrono::steady_clock::now();
        nlohmann::ordered_json record = Record("start");
        record["appKey"] = MaskKey(appKey);
        record["channel"] = std::string(channel);
        Append(record);
    });
}

void SetExceptionReporting(bool enabled) {
    Guarded([&] {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // The handler is swapped only on a real change. Enabling twice would otherwise store
        // RecordUncaught as its own predecessor, and it would call itself without end. The record
        // below is written even when nothing changed.
        if (enabled && !state.reporting) state.previous = std::set_terminate(RecordUncaught);
        if (!enabled && state.reporting) std::set_terminate(state.previous);
        state.reporting = enabled;
        nlohmann::ordered_json record = Record("exceptionReporting");
        record["enabled"] = enabled;
        Append(record);
    });
}

void StopSession() {
    Guarded([] {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        nlohmann::ordered_json record = Record("stop");
        record["sessionOpen"] = state.openedAt.has_value();
        // `sessionSeconds` appears only when a session was open. The start time is cleared
        // afterwards, so a second stop is marked as having none.
        if (state.openedAt) {
            const std::chrono::duration<double> open = std::chrono::steady_clock::now() - *state.openedAt;
            record["sessionSeconds"] = open.count();
        }
        state.openedAt.reset();
        Append(record);
    });
}

bool SessionOpen() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.openedAt.has_value();
}

}  // namespace engine::sdk::Analytics
