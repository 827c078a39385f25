// The ConstantsProfile data asset: the shipped asset reads back, and a missing or malformed
// resource fails with a message naming the resource and the key.

#include "config/constants_profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/table_fixture.h"
#include "engine/core/paths.h"

namespace config_test {
namespace {

TEST(ConstantsProfileShipped, ReadsTheShippedAsset) {
    const auto previous = engine::Paths::DataPath();
    // Load finds its resource through the shared data path, so the path points at the source tree
    // just for this call and is put back before the checks.
    engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
    const auto profile = Profile::ConstantsProfile::Load("profile/ConstantsProfile");
    engine::Paths::SetDataPath(previous);
    EXPECT_EQ(profile.test1, 1);
    EXPECT_EQ(profile.test2, 2);
}

struct BadAsset {
    const char* name;
    const char* json;  // nullptr: no resource at all
    const char* reason;
};
// gtest finds this overload by argument-dependent lookup and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const BadAsset& c, std::ostream* os) {
    *os << c.name;
}

class ConstantsProfileBad : public TempDataFolder, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(ConstantsProfileBad, FailsNamingResourceAndReason) {
    const BadAsset& c = GetParam();
    // The file is written with its .json extension, while Load is given the name without it. The
    // range ends at strlen, so the terminating zero does not become part of the JSON text.
    if (c.json) WriteResource("profile/Bad.json", Bytes(c.json, c.json + std::strlen(c.json)));
    try {
        Profile::ConstantsProfile::Load("profile/Bad");
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // and gtest reports it as a failure.
        FAIL() << "the load should fail";
    } catch (const Profile::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("profile/Bad"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Each reason is a fragment of the expected message; the last three also pin the key at fault.
// TooBig uses 2147483648, one more than the largest int32, so it meets the range check and not the
// whole-number check that 1.5 meets.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantsProfileBad,
    ::testing::Values(BadAsset{"Missing", nullptr, "no such resource"},
                      BadAsset{"NotJson", "{\"test1\":1,", "not valid JSON"},
                      BadAsset{"NotObject", "[1,2]", "not a JSON object"},
                      BadAsset{"MissingKey", "{\"test1\":1}", "missing \"test2\""},
                      BadAsset{"NotWhole", "{\"test1\":1.5,\"test2\":2}", "\"test1\" is not a whole"},
                      BadAsset{"TooBig", "{\"test1\":1,\"test2\":2147483648}", "\"test2\" does not fit"}),
    [](const auto& test) { return std::string(test.param.name); });

class ConstantsProfileFile : public TempDataFolder {};

// These are the last values that fit: adding one to this test2 gives the number that the TooBig
// case expects to be refused.
TEST_F(ConstantsProfileFile, AcceptsTheInt32ExtremesAndIgnoresOtherMembers) {
    const std::string json =
        R"({"test1": -2147483648, "test2": 2147483647, "note": "extra members are ignored"})";
    WriteResource("profile/Edge.json", Bytes(json.begin(), json.end()));
    const auto profile = Profile::ConstantsProfile::Load("profile/Edge");
    // The literal 2147483648 does not fit a 32-bit int, so the negated expression has a wider type
    // and the comparison is made in that type.
    EXPECT_EQ(profile.test1, -2147483648);
    EXPECT_EQ(profile.test2, 2147483647);
}

}  // namespace
}  // namespace config_test
