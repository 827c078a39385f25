#pragma once
// What the cipher helpers need from OpenSSL: the legacy and default providers loaded once for
// the whole process (DES lives in legacy; with legacy alone RSA fails) and the DES-CBC cipher.
// Internal to the save-data framework; the text of an OpenSSL error is engine/io/openssl_error_text.h.

#include <openssl/types.h>

namespace Utils::OpenSsl {

// Loads both providers on first call; safe from any thread. Throws CryptoError when one is missing.
void EnsureProviders();

// The DES-CBC cipher, fetched once (loads the providers first).
const EVP_CIPHER* DesCbc();

}  // namespace Utils::OpenSsl
