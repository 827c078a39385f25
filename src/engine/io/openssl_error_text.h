#pragma once
// The text of the last OpenSSL error, for the messages of everything that calls libcrypto (the
// key store here, the save-data ciphers above). Reads and clears the calling thread's queue.

#include <string>

namespace engine {

// The oldest queued OpenSSL error as text ("unknown OpenSSL error" when none is queued), and
// clears this thread's queue so the next failure does not report a stale one.
std::string TakeOpenSslError();

}  // namespace engine
