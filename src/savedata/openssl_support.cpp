#include "savedata/openssl_support.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "savedata/errors.h"

namespace Utils::OpenSsl {
namespace {

void LoadProvider(const char* name) {
    if (!OSSL_PROVIDER_load(nullptr, name))
        throw CryptoError(std::string("OpenSSL provider \"") + name + "\" cannot be loaded: " + TakeError());
}

// The providers and the cipher stay loaded for the life of the process.
EVP_CIPHER* Load() {
    static EVP_CIPHER* const desCbc = [] {
        LoadProvider("legacy");
        LoadProvider("default");
        EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
        if (!cipher) throw CryptoError("OpenSSL has no DES-CBC cipher: " + TakeError());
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

std::string TakeError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace Utils::OpenSsl
