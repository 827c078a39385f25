#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to stop: the handler only sets a flag, and the loop
// that runs the frames quits the engine at its next turn, so quit hooks run on the main thread
// and save what they must. Knows nothing of what the program keeps.

namespace engine::StopSignal {

// Installs the handlers without SA_RESTART, so a read blocked on input returns at once.
void Install();
bool Received();

}  // namespace engine::StopSignal
