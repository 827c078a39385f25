// Reads a save file with the openssl command-line tool alone, so the format is proven readable
// by anyone who holds the device's key.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "save_data_fixture.h"

using Utils::SaveStrings;

namespace savedata_test {
namespace {

int Shell(const std::string& command) {
    return std::system((command + " 2>&1").c_str());
}

std::string Hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

TEST_F(SaveDataTest, OpensslAloneReadsTheSaveFile) {
    helper->Regist(std::make_shared<OtherBox>(SaveStrings{"{\"id\":2,\"income\":5}"}));
    helper->Regist(std::make_shared<RecordBox>(SaveStrings{"名字", std::nullopt, "q\"uote"}));
    ASSERT_TRUE(SaveAndWait("testsav"));

    const auto bundle = nlohmann::json::parse(ReadText(SaveFile("testsav")));
    const std::filesystem::path work = Persistent() / "cli";
    std::filesystem::create_directories(work);
    for (const char* member : {"a", "b", "c"}) {
        WriteText(work / (std::string(member) + ".b64"), bundle.at(member).get<std::string>());
        ASSERT_EQ(Shell("openssl base64 -d -A -in " + (work / member).string() + ".b64 -out " +
                        (work / member).string() + ".bin"),
                  0);
    }
    const std::string key = (Persistent() / "KeyStore" / "tarnwick.pem").string();
    for (const char* member : {"a", "b"}) {
        ASSERT_EQ(Shell("openssl pkeyutl -decrypt -inkey " + key + " -pkeyopt rsa_padding_mode:pkcs1 -in " +
                        (work / member).string() + ".bin -out " + (work / member).string() + ".plain"),
                  0);
    }
    const std::string desKey = ReadText(work / "a.plain"), desIV = ReadText(work / "b.plain");
    ASSERT_EQ(desKey.size(), 8u);
    ASSERT_EQ(desIV.size(), 8u);
    ASSERT_EQ(Shell("openssl enc -d -des-cbc -K " + Hex(desKey) + " -iv " + Hex(desIV) + " -in " +
                    (work / "c.bin").string() + " -out " + (work / "inner.json").string() +
                    " -provider legacy -provider default"),
              0);

    EXPECT_EQ(ReadText(work / "inner.json"),
              R"({"dataMapText":{"savedata_test.OtherBox":["{\"id\":2,\"income\":5}"],)"
              R"("savedata_test.RecordBox":["名字",null,"q\"uote"]}})");
}

}  // namespace
}  // namespace savedata_test
