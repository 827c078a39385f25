#pragma once
// RSA-1024 with PKCS #1 v1.5 encryption padding under the device's key pair in the key store
// container "tarnwick", created on first use. Ciphertexts travel as Base64 text. Safe from any
// thread; keeps no key in memory between calls.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

class RSAHelper {
public:
    // At most 117 bytes in; 172 characters of Base64 out.
    static std::string Encrypt(std::span<const std::uint8_t> data);
    // Throws FormatError on text that is not Base64, CryptoError when the key pair does not fit.
    static std::vector<std::uint8_t> Decrypt(std::string_view content);

private:
    struct CspParameters {
        std::string KeyContainerName;
    };
    // Per thread, because the save and the load workers call at the same time.
    static thread_local CspParameters cspParam;
};

}  // namespace Utils
