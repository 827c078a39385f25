#pragma once
// The analytics stand-in: session start and stop and the exception-reporting switch, kept as
// JSON lines in <persistent data folder>/analytics/sessions.jsonl. With exception reporting
// on, an exception that escapes to std::terminate is recorded before the program ends.
// Never throws into the game nor waits for a file: a record that cannot be written is logged,
// once while the same reason lasts (an error when the file's place holds a FIFO, a device or a
// link out of the save folder).
// Callable from any thread.

#include <filesystem>
#include <string_view>

namespace engine::sdk::Analytics {

// Records the start; the application key is kept only as its last four characters.
void StartSession(std::string_view appKey, std::string_view channel);
void SetExceptionReporting(bool enabled);
// Records a stop every time, also when no session is open (then marked as such).
void StopSession();
bool SessionOpen();

std::filesystem::path RecordsFile();

}  // namespace engine::sdk::Analytics
