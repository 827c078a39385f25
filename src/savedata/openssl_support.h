#pragma once
// What the cipher helpers need from OpenSSL: the legacy and default providers loaded once for
// the whole process (DES lives in legacy; with legacy alone RSA fails), the DES-CBC cipher, and
// the text of the last OpenSSL error. Internal to the save-data framework.

#include <openssl/types.h>

#include <string>

namespace Utils::OpenSsl {

// Loads both providers on first call; safe from any thread. Throws CryptoError when one is missing.
void EnsureProviders();

// The DES-CBC cipher, fetched once (loads the providers first).
const EVP_CIPHER* DesCbc();

// The oldest queued OpenSSL error as text, and clears this thread's queue.
std::string TakeError();

}  // namespace Utils::OpenSsl
