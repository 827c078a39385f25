/*
 * Enciphers and deciphers byte strings through OpenSSL's EVP interface and draws random keys and
 * vectors. Both directions share one routine, which checks key and vector, sets up a context,
 * feeds it the whole input and then finishes the last block. Decryption first refuses lengths that
 * no padded ciphertext can have. Key creation uses the same weak-key test as the shared routine,
 * so a key made here is accepted there.
 */
#include "savedata/des_helper.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/io/openssl_error_text.h"
#include "savedata/openssl_support.h"
#include "savedata/save_data_error.h"

namespace Utils {
namespace {

constexpr std::size_t kBlock = 8;

using Key = std::array<std::uint8_t, kBlock>;

// The 4 weak and 12 semi-weak DES keys.
constexpr std::array<Key, 16> kWeakKeys = {{
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
    {0xE0, 0xE0, 0xE0, 0xE0, 0xF1, 0xF1, 0xF1, 0xF1},
    {0x1F, 0x1F, 0x1F, 0x1F, 0x0E, 0x0E, 0x0E, 0x0E},
    {0x01, 0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E},
    {0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E, 0x01},
    {0x01, 0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1},
    {0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1, 0x01},
    {0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE},
    {0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01},
    {0x1F, 0xE0, 0x1F, 0xE0, 0x0E, 0xF1, 0x0E, 0xF1},
    {0xE0, 0x1F, 0xE0, 0x1F, 0xF1, 0x0E, 0xF1, 0x0E},
    {0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E, 0xFE},
    {0xFE, 0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E},
    {0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1, 0xFE},
    {0xFE, 0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1},
}};

// The low bit of each byte is its parity bit and takes no part in the cipher.
bool IsWeak(std::span<const std::uint8_t> key) {
    // Reads eight bytes of the key without looking at its size, so the caller must have checked
    // that. The mask drops the parity bit on both sides: a key of eight 0xFF bytes matches the
    // entry of eight 0xFE bytes.
    return std::any_of(kWeakKeys.begin(), kWeakKeys.end(), [&](const Key& weak) {
        for (std::size_t i = 0; i < kBlock; ++i)
            if ((key[i] & 0xFE) != (weak[i] & 0xFE)) return false;
        return true;
    });
}

void CheckKeyAndVector(std::span<const std::uint8_t> key, std::span<const std::uint8_t> keyIV) {
    if (key.size() != kBlock) throw CryptoError("DES key must be 8 bytes, not " + std::to_string(key.size()));
    if (keyIV.size() != kBlock)
        throw CryptoError("DES initialisation vector must be 8 bytes, not " + std::to_string(keyIV.size()));
    // Comes after the size checks because the test reads a full block.
    if (IsWeak(key)) throw CryptoError("DES key is weak or semi-weak");
}

// Frees the context on every way out of Run, the throws included.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The whole input in one pass, with padding added (encrypt) or checked and stripped (decrypt).
std::vector<std::uint8_t> Run(bool encrypt, std::span<const std::uint8_t> data,
                              std::span<const std::uint8_t> key, std::span<const std::uint8_t> keyIV) {
    CheckKeyAndVector(key, keyIV);
    const char* what = encrypt ? "DES encryption failed: " : "DES decryption failed: ";
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    // The context is tested first, so a failed allocation never reaches the init call. Padding is
    // not set here because EVP contexts have it on by default.
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), OpenSsl::DesCbc(), key.data(), keyIV.data(), encrypt ? 1 : 0,
                                   nullptr) != 1)
        throw CryptoError(what + engine::TakeOpenSslError());

    // Padding adds 1 to 8 bytes, so one spare block is enough: 16 bytes encrypt to 24, and 5 bytes
    // to 8.
    std::vector<std::uint8_t> out(data.size() + kBlock);
    int head = 0;
    // Empty input skips the update; when encrypting, the final call then still produces one block
    // made of padding alone.
    if (!data.empty() &&
        EVP_CipherUpdate(ctx.get(), out.data(), &head, data.data(), static_cast<int>(data.size())) != 1)
        throw CryptoError(what + engine::TakeOpenSslError());
    int tail = 0;
    // Writes behind the bytes of the update. Encrypting 10 bytes gives head 8 and tail 8;
    // decrypting those 16 gives head 8, since the last block is held back, and tail 2 once its
    // padding is stripped. A wrong key usually fails here, on the padding check.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + head, &tail) != 1)
        throw CryptoError(what + engine::TakeOpenSslError());
    out.resize(static_cast<std::size_t>(head + tail));
    return out;
}

std::vector<std::uint8_t> RandomBlock() {
    std::vector<std::uint8_t> bytes(kBlock);
    // A failed draw throws, so a block that was not filled with random bytes is never returned.
    if (RAND_priv_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw CryptoError("no secure random bytes: " + engine::TakeOpenSslError());
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> DESHelper::Encrypt(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> keyIV) {
    return Run(true, data, key, keyIV);
}

std::vector<std::uint8_t> DESHelper::Decrypt(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> keyIV) {
    // Encryption pads even empty data to 8 bytes, so a valid ciphertext is never empty or ragged.
    // The length is refused before key and vector are looked at.
    if (data.empty() || data.size() % kBlock != 0)
        throw CryptoError("DES ciphertext of " + std::to_string(data.size()) +
                          " bytes is not a positive multiple of 8");
    return Run(false, data, key, keyIV);
}

// Draws whole blocks until one passes the weak-key test. Only 16 of the 2^56 effective keys fail
// it, so a second draw is very rare.
std::vector<std::uint8_t> DESHelper::CreateKey() {
    std::vector<std::uint8_t> key = RandomBlock();
    while (IsWeak(key)) key = RandomBlock();
    return key;
}

// The weak-key test concerns keys only, so the first draw is taken as it is.
std::vector<std::uint8_t> DESHelper::CreateIV() {
    return RandomBlock();
}

}  // namespace Utils
