/*
 * Converts bytes to padded Base64 text and back through OpenSSL's block functions. Encoding sizes
 * the text up front and lets OpenSSL fill it. Decoding first puts the text through a strict check
 * that also counts its padding, then uses that count to cut the decoded bytes to their true
 * length.
 */
#include "savedata/base64.h"

#include <openssl/evp.h>

#include <algorithm>

#include "savedata/save_data_error.h"

namespace Utils::Base64 {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips blanks and takes "=" anywhere, so the strict form is checked first.
std::size_t PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0)
        throw FormatError("Base64 text of " + std::to_string(text.size()) +
                          " characters is not a multiple of 4");
    // Stops at two, so a third "=" stays in the body and is refused below: "A===" has padding 2
    // and an invalid character at offset 1.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const auto body = text.substr(0, text.size() - padding);
    const auto bad = std::find_if_not(body.begin(), body.end(), IsAlphabet);
    if (bad != body.end())
        throw FormatError("Base64 text holds an invalid character at offset " +
                          std::to_string(bad - body.begin()));
    return padding;
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return text;
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator. Five
    // bytes give 4 * ((5 + 2) / 3) = 8 characters.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    const std::size_t padding = PaddingOf(text);
    // Room for every group in full, because the padding is cut only after decoding: "QQ==" fills 3
    // bytes and keeps 1.
    std::vector<std::uint8_t> bytes(3 * (text.size() / 4));
    if (text.empty()) return bytes;
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) throw FormatError("Base64 text cannot be decoded");
    // EVP_DecodeBlock counts each "=" as a zero byte.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace Utils::Base64
