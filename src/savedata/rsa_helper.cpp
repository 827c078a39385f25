/*
 * Encrypts short byte strings to Base64 text with RSA and turns such text back into bytes. Both
 * directions open a context on the stored key pair through one shared function, ask OpenSSL for
 * the output size, run the operation and trim the buffer to the length reported. Encryption checks
 * the input size and decryption decodes the Base64 before the key store is used, so unusable input
 * fails early.
 */
#include "savedata/rsa_helper.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

#include "engine/io/key_store.h"
#include "engine/io/openssl_error_text.h"
#include "savedata/base64.h"
#include "savedata/openssl_support.h"
#include "savedata/save_data_error.h"

namespace Utils {
namespace {

constexpr int kKeyBits = 1024;
// 1024 / 8 - 11 = 117 bytes.
constexpr std::size_t kMaxPlaintext = kKeyBits / 8 - 11;  // PKCS #1 v1.5 needs 11 bytes of padding

struct PKeyCtxDeleter {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using PKeyCtx = std::unique_ptr<EVP_PKEY_CTX, PKeyCtxDeleter>;

enum class Direction { Encrypt, Decrypt };

PKeyCtx OpenCipher(const std::string& container, Direction direction) {
    const bool encrypt = direction == Direction::Encrypt;
    // Done before the key is opened, so that the RSA calls below find the default provider loaded.
    OpenSsl::EnsureProviders();
    const engine::PKey key = engine::KeyStore::OpenRsa(container, kKeyBits);
    // The context holds its own reference to the key.
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    const char* what = encrypt ? "RSA encryption failed: " : "RSA decryption failed: ";
    // The order matters: a null context must not reach the init call, and the padding can be set
    // only once init has given the context its operation.
    if (!ctx || (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        throw CryptoError(what + engine::TakeOpenSslError());
    return ctx;
}

}  // namespace

thread_local RSAHelper::CspParameters RSAHelper::cspParam;

std::string RSAHelper::Encrypt(std::span<const std::uint8_t> data) {
    // Both directions name the same container, so what is encrypted here can be decrypted with the
    // same key pair.
    cspParam = CspParameters{"tarnwick"};
    if (data.size() > kMaxPlaintext)
        throw CryptoError("RSA encryption failed: " + std::to_string(data.size()) +
                          " bytes exceed the limit of " + std::to_string(kMaxPlaintext));
    const PKeyCtx ctx = OpenCipher(cspParam.KeyContainerName, Direction::Encrypt);
    std::size_t size = 0;
    // With a null output buffer the call only reports the room needed, 128 bytes for a 1024-bit
    // key.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &size, data.data(), data.size()) != 1)
        throw CryptoError("RSA encryption failed: " + engine::TakeOpenSslError());
    std::vector<std::uint8_t> cipher(size);
    if (EVP_PKEY_encrypt(ctx.get(), cipher.data(), &size, data.data(), data.size()) != 1)
        throw CryptoError("RSA encryption failed: " + engine::TakeOpenSslError());
    cipher.resize(size);
    // 128 bytes become 4 * ((128 + 2) / 3) = 172 characters.
    return Base64::Encode(cipher);
}

std::vector<std::uint8_t> RSAHelper::Decrypt(std::string_view content) {
    cspParam = CspParameters{"tarnwick"};
    const std::vector<std::uint8_t> cipher = Base64::Decode(content);
    const PKeyCtx ctx = OpenCipher(cspParam.KeyContainerName, Direction::Decrypt);
    std::size_t size = 0;
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &size, cipher.data(), cipher.size()) != 1)
        throw CryptoError("RSA decryption failed: " + engine::TakeOpenSslError());
    std::vector<std::uint8_t> plain(size);
    if (EVP_PKEY_decrypt(ctx.get(), plain.data(), &size, cipher.data(), cipher.size()) != 1)
        throw CryptoError("RSA decryption failed: " + engine::TakeOpenSslError());
    // The first call gave an upper bound; the second replaced it with the true length, which is
    // shorter because the padding is gone.
    plain.resize(size);
    return plain;
}

}  // namespace Utils
