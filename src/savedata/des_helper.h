#pragma once
// Single DES in CBC mode with PKCS #7 padding, for the save files' inner document, and fresh
// random keys and vectors for it. Stateless; safe from any thread. Refuses keys and vectors that
// are not 8 bytes and the weak and semi-weak keys (parity bits ignored) with CryptoError.

#include <cstdint>
#include <span>
#include <vector>

namespace Utils {

class DESHelper {
public:
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> keyIV);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> keyIV);
    // 8 secure random bytes that are not a weak or semi-weak key; parity bits left as drawn.
    static std::vector<std::uint8_t> CreateKey();
    static std::vector<std::uint8_t> CreateIV();
};

}  // namespace Utils
