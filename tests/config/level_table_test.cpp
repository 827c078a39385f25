// Loading the LevelDef table: record boundaries, file order, duplicate ids, and what a fault
// leaves behind.

#include <gtest/gtest.h>

#include "config/level_def_manager.h"
#include "config/table_error.h"
#include "config/table_fixture.h"

namespace config_test {
namespace {

// Keeps the iteration order of Data(), because the tests compare the result with the order of
// records in the file. Sorting here would hide a table that reorders its records.
std::vector<int> Ids(const Config::LevelDefManager& table) {
    std::vector<int> ids;
    for (const auto& [id, level] : table.Data()) ids.push_back(id);
    return ids;
}

// Works on its own copy of the bytes. The sizes passed here are below the 104 bytes of two
// records; a larger size would pad with zeros instead of cutting.
Bytes Truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

struct LoadCase {
    const char* name;
    Bytes bytes;
    std::vector<int> ids;                // what the table holds afterwards
    std::optional<std::size_t> faultAt;  // absent: the load succeeds
    const char* reason = "";
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTableLoad : public ::testing::TestWithParam<LoadCase> {};

// Each case loads into a new table. Whether the load succeeds or fails, the ids left behind and
// the contents of their records are checked at the end.
TEST_P(LevelTableLoad, HoldsTheRecordsBeforeAnyFault) {
    const LoadCase& c = GetParam();
    Config::LevelDefManager table;
    if (!c.faultAt) {
        table.LoadFromBytes(c.bytes);
        EXPECT_TRUE(table.HasReady());
    } else {
        try {
            table.LoadFromBytes(c.bytes);
            FAIL() << "the load should fail";
        } catch (const Config::TableError& error) {
            EXPECT_EQ(error.Table(), "LevelDef");
            // Both sides are optionals, so an error that carries no offset fails this check as
            // well.
            EXPECT_EQ(error.Offset(), c.faultAt);
            EXPECT_NE(
                std::string(error.what()).find("LevelDef: at byte " + std::to_string(*c.faultAt) + ": "),
                std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        // This holds because the table has never been loaded before. A table that was ready before
        // a faulty load stays ready, as FaultyReloadKeepsReadinessAndTheRecordsReadBeforeIt shows.
        EXPECT_FALSE(table.HasReady());
    }
    EXPECT_EQ(Ids(table), c.ids);
    for (const auto& [id, level] : table.Data())
        EXPECT_EQ(Fields(*level), Fields(MakeLevel(id))) << "id " << id;
}

// A record takes 52 bytes. A cut is reported where the value that does not fit begins, not where
// its record begins: with 100 bytes the second record starts at 52, its first 48 bytes are read,
// and the fault is at 100. With 53 bytes the first value of that record already fails, at 52. A
// duplicate id is reported at the start of its record, here 2 * 52 = 104, and the record after it
// is not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTableLoad,
    ::testing::Values(
        LoadCase{"Empty", {}, {}, std::nullopt},
        LoadCase{"TwoRecordsIn104Bytes", LevelBytes({1, 2}), {1, 2}, std::nullopt},
        LoadCase{"FileOrderNotIdOrder", LevelBytes({5, 3, 9, 1}), {5, 3, 9, 1}, std::nullopt},
        LoadCase{"CutShortAt100Bytes", Truncated(LevelBytes({1, 2}), 100), {1}, 100, "cut short"},
        LoadCase{"OneStrayByte", Truncated(LevelBytes({1, 2}), 53), {1}, 52, "cut short"},
        LoadCase{"DuplicateIdKeepsTheFirst", LevelBytes({1, 2, 1, 3}), {1, 2}, 104, "duplicate id 1"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelTableLookup, FindsStoredRecordsAndMissesOthers) {
    Config::LevelDefManager table;
    table.LoadFromBytes(LevelBytes({1, 2, 3}));
    // The lookup returns the very entry the map holds, not a copy of the record.
    EXPECT_EQ(table.GetDataByID(2), table.Data().at(2));
    EXPECT_EQ(table.GetDataByID(4), nullptr);
    EXPECT_EQ(table.GetDataByID(0), nullptr);
    EXPECT_EQ(table.fileName, "LevelDef");
}

class LevelTableFile : public TempDataFolder {};

TEST_F(LevelTableFile, SecondLoadRefillsTheSameMapInTheNewFileOrder) {
    Config::LevelDefManager table;
    // Taken before either load: the map object must stay the same, so that a reference held across
    // a reload sees the new records.
    const auto& data = table.Data();
    WriteResource("LevelDef", LevelBytes({1, 2, 3}));
    table.LoadFile(false);
    WriteResource("LevelDef", LevelBytes({7, 4}));
    table.LoadFile(true);
    EXPECT_EQ(&data, &table.Data());
    EXPECT_EQ(Ids(table), (std::vector<int>{7, 4}));
    EXPECT_EQ(table.GetDataByID(1), nullptr);
    EXPECT_TRUE(table.HasReady());
}

TEST_F(LevelTableFile, MissingResourceLeavesTableAndReadinessAsTheyWere) {
    Config::LevelDefManager fresh;
    EXPECT_THROW(fresh.LoadFile(false), Config::TableError);
    EXPECT_FALSE(fresh.HasReady());

    Config::LevelDefManager loaded;
    WriteResource("LevelDef", LevelBytes({1, 2}));
    loaded.LoadFile(false);
    RemoveResource("LevelDef");
    try {
        loaded.LoadFile(false);
        FAIL() << "the load should fail";
    } catch (const Config::TableError& error) {
        EXPECT_EQ(error.Table(), "LevelDef");
        // The resource itself is absent, so there is no byte position to report.
        EXPECT_EQ(error.Offset(), std::nullopt);
        EXPECT_NE(std::string(error.what()).find("LevelDef"), std::string::npos);
    }
    EXPECT_TRUE(loaded.HasReady());
    EXPECT_EQ(Ids(loaded), (std::vector<int>{1, 2}));
}

TEST_F(LevelTableFile, FaultyReloadKeepsReadinessAndTheRecordsReadBeforeIt) {
    Config::LevelDefManager table;
    WriteResource("LevelDef", LevelBytes({1, 2}));
    table.LoadFile(false);
    // 60 bytes hold one whole record of 52 and 8 bytes of the next, so id 8 is kept and id 9 is
    // lost.
    WriteResource("LevelDef", Truncated(LevelBytes({8, 9}), 60));
    EXPECT_THROW(table.LoadFile(false), Config::TableError);
    // The old ids 1 and 2 are gone by now, yet the table is still ready: readiness tells that some
    // load has succeeded, not that the latest one did.
    EXPECT_TRUE(table.HasReady());
    EXPECT_EQ(Ids(table), (std::vector<int>{8}));
}

}  // namespace
}  // namespace config_test
