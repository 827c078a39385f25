/*
 * Loads OpenSSL's providers and fetches the DES-CBC cipher inside the initialiser of one
 * function-local static. Both public functions go through it, so whichever is called first does
 * the work and later calls find it done.
 */
#include "savedata/openssl_support.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "engine/io/openssl_error_text.h"
#include "savedata/save_data_error.h"

namespace Utils::OpenSsl {
namespace {

void LoadProvider(const char* name) {
    if (!OSSL_PROVIDER_load(nullptr, name))
        throw CryptoError(std::string("OpenSSL provider \"") + name +
                          "\" cannot be loaded: " + engine::TakeOpenSslError());
}

// The providers and the cipher stay loaded for the life of the process.
EVP_CIPHER* Load() {
    // One thread runs the initialiser while others wait. If it throws, the static stays unset and
    // the next call tries again.
    static EVP_CIPHER* const desCbc = [] {
        LoadProvider("legacy");
        // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so
        // it has to be named too.
        LoadProvider("default");
        EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
        if (!cipher) throw CryptoError("OpenSSL has no DES-CBC cipher: " + engine::TakeOpenSslError());
        return cipher;
    }();
    return desCbc;
}

}  // namespace

void EnsureProviders() {
    Load();
}

const EVP_CIPHER* DesCbc() {
    return Load();
}

}  // namespace Utils::OpenSsl
