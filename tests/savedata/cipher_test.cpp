#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "savedata/base64.h"
#include "savedata/des_helper.h"
#include "savedata/rsa_helper.h"
#include "savedata/save_data_error.h"
#include "support/test_engine.h"

using Utils::CryptoError;
using Utils::DESHelper;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

const Bytes kKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
const Bytes kIV = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

TEST(DESHelperTest, RoundTripsPadToTheNextBlock) {
    const std::vector<std::pair<std::size_t, std::size_t>> cases = {{0, 8}, {7, 8}, {8, 16}, {9, 16}};
    for (const auto& [plainSize, cipherSize] : cases) {
        const Bytes key = DESHelper::CreateKey();
        const Bytes iv = DESHelper::CreateIV();
        Bytes plain(plainSize);
        for (std::size_t i = 0; i < plainSize; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
        const Bytes cipher = DESHelper::Encrypt(plain, key, iv);
        EXPECT_EQ(cipher.size(), cipherSize) << plainSize;
        EXPECT_EQ(DESHelper::Decrypt(cipher, key, iv), plain) << plainSize;
    }
}

TEST(DESHelperTest, MatchesTheStandardCipher) {
    // DES-CBC of "Now is the time for all " under the classic test key and vector.
    const Bytes key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const Bytes iv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};
    const Bytes cipher = DESHelper::Encrypt(BytesOf("Now is the time for all "), key, iv);
    const Bytes expected = {0xE5, 0xC7, 0xCD, 0xDE, 0x87, 0x2B, 0xF2, 0x7C, 0x43, 0xE9, 0x34, 0x00,
                            0x8C, 0x38, 0x9C, 0x0F, 0x68, 0x37, 0x88, 0x49, 0x9A, 0x7C, 0x05, 0xF6};
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 24), expected);
}

TEST(DESHelperTest, RefusesWeakAndSemiWeakKeysWhateverTheirParityBits) {
    const std::vector<Bytes> weak = {
        {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
        {0xE0, 0xE0, 0xE0, 0xE0, 0xF1, 0xF1, 0xF1, 0xF1}, {0x1F, 0x1F, 0x1F, 0x1F, 0x0E, 0x0E, 0x0E, 0x0E},
        {0x01, 0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E}, {0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E, 0x01},
        {0x01, 0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1}, {0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1, 0x01},
        {0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE}, {0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01},
        {0x1F, 0xE0, 0x1F, 0xE0, 0x0E, 0xF1, 0x0E, 0xF1}, {0xE0, 0x1F, 0xE0, 0x1F, 0xF1, 0x0E, 0xF1, 0x0E},
        {0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E, 0xFE}, {0xFE, 0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E},
        {0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1, 0xFE}, {0xFE, 0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1},
    };
    for (const Bytes& key : weak) {
        Bytes flipped = key;
        for (auto& b : flipped) b ^= 0x01;
        for (const Bytes& k : {key, flipped}) {
            EXPECT_THROW(DESHelper::Encrypt(BytesOf("x"), k, kIV), CryptoError);
            EXPECT_THROW(DESHelper::Decrypt(Bytes(8), k, kIV), CryptoError);
        }
    }
    // One bit of the key proper away from a weak key is a good key.
    const Bytes nearWeak = {0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
    EXPECT_NO_THROW(DESHelper::Encrypt(BytesOf("x"), nearWeak, kIV));
}

TEST(DESHelperTest, RefusesBadSizesAndDamagedCiphertext) {
    EXPECT_THROW(DESHelper::Encrypt(BytesOf("x"), Bytes(7, 0x40), kIV), CryptoError);
    EXPECT_THROW(DESHelper::Encrypt(BytesOf("x"), Bytes(9, 0x40), kIV), CryptoError);
    EXPECT_THROW(DESHelper::Encrypt(BytesOf("x"), kKey, Bytes(7)), CryptoError);

    const Bytes cipher = DESHelper::Encrypt(BytesOf("hello, save file"), kKey, kIV);
    EXPECT_THROW(DESHelper::Decrypt({}, kKey, kIV), CryptoError);
    EXPECT_THROW(DESHelper::Decrypt(Bytes(cipher.begin(), cipher.end() - 4), kKey, kIV), CryptoError);
    const Bytes otherKey = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    EXPECT_THROW(DESHelper::Decrypt(cipher, otherKey, kIV), CryptoError);
}

TEST(Base64Test, StrictStandardForm) {
    const std::vector<std::pair<std::string, std::string>> good = {
        {"", ""}, {"YQ==", "a"}, {"YWI=", "ab"}, {"YWJj", "abc"}, {"+/8=", "\xfb\xff"}};
    for (const auto& [text, bytes] : good) {
        EXPECT_EQ(Utils::Base64::Decode(text), BytesOf(bytes)) << text;
        EXPECT_EQ(Utils::Base64::Encode(BytesOf(bytes)), text) << text;
    }
    for (const std::string bad : {"YQ", "YQ=", "Y===", "====", "YQ=A", "YW J", "YWJj\n", "YW-_"}) {
        EXPECT_THROW(Utils::Base64::Decode(bad), Utils::FormatError) << bad;
    }
}

class RSAHelperTest : public ::testing::Test {
protected:
    RSAHelperTest() { engine::Paths::SetPersistentPath(m_dir.Path()); }
    testing_support::TempDir m_dir{"meowsum-rsa"};
};

TEST_F(RSAHelperTest, EightBytesBecome172CharactersAndComeBack) {
    const Bytes key = DESHelper::CreateKey();
    const std::string first = Utils::RSAHelper::Encrypt(key);
    const std::string second = Utils::RSAHelper::Encrypt(key);
    EXPECT_EQ(first.size(), 172u);
    EXPECT_NE(first, second);  // random padding
    EXPECT_EQ(Utils::RSAHelper::Decrypt(first), key);
    EXPECT_EQ(Utils::RSAHelper::Decrypt(second), key);
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "KeyStore" / "tarnwick.pem"));
}

TEST_F(RSAHelperTest, LimitsAndBadInput) {
    EXPECT_EQ(Utils::RSAHelper::Decrypt(Utils::RSAHelper::Encrypt(Bytes(117, 0xAA))), Bytes(117, 0xAA));
    EXPECT_EQ(Utils::RSAHelper::Decrypt(Utils::RSAHelper::Encrypt({})), Bytes{});
    EXPECT_THROW(Utils::RSAHelper::Encrypt(Bytes(118)), CryptoError);
    EXPECT_THROW(Utils::RSAHelper::Decrypt("not base64!"), Utils::FormatError);
    EXPECT_THROW(Utils::RSAHelper::Decrypt(Utils::Base64::Encode(Bytes(128, 0x01))), CryptoError);
}

TEST_F(RSAHelperTest, AnotherKeyPairCannotDecrypt) {
    const std::string cipher = Utils::RSAHelper::Encrypt(kKey);
    testing_support::TempDir otherDevice("meowsum-rsa-other");
    engine::Paths::SetPersistentPath(otherDevice.Path());
    EXPECT_THROW(Utils::RSAHelper::Decrypt(cipher), CryptoError);
    engine::Paths::SetPersistentPath(m_dir.Path());
    EXPECT_EQ(Utils::RSAHelper::Decrypt(cipher), kKey);
}

}  // namespace
