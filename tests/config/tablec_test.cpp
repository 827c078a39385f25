// The table compiler as the build runs it: every broken limit is reported as FILE:LINE: reason,
// the run fails and writes nothing; good sources compile to the exact formats the game reads.

#include <gtest/gtest.h>

#include "config/level_def_manager.h"
#include "config/level_fair.h"
#include "config/shop_def_manager.h"
#include "config/table_fixture.h"
#include "config/tablec_run.h"

namespace config_test {
namespace {

// The final newline matters: Levels puts a row straight after it, and tests that append a column
// cut it off first with size() - 1. The dump tests expect this exact text as their first output
// line.
const std::string kLevelHeader =
    "id,heng,shu,ballProbability,catProbability,emptyProbability,nullProbability,ball1Probability,"
    "ball2Probability,ball3Probability,ballDProbability,getGold,isDouble\n";

// Line 1 a comment, line 2 the header, levels on lines 3 and 4.
const std::string kLevelRow1 = "1,3,3,60,20,20,0,100,0,0,0,10,0\n";
const std::string kLevelRow2 = "2,4,4,50,25,25,0,70,30,0,0,12,1\n";
// A row passed in must end with its own newline. A case can replace one row and keep the other
// good, so the line in the expected fault tells which row was spoilt: 3 for row1, 4 for row2.
std::string Levels(const std::string& row1 = kLevelRow1, const std::string& row2 = kLevelRow2) {
    return "# two levels\n" + kLevelHeader + row1 + row2;
}

// Header on line 1, the five first-start items on lines 2 to 6, then `extra`.
std::string Shop(const std::string& extra = "",
                 const std::string& toy10 = "210,10,小老鼠,2,0,2,,pic/toys/toy_10\n") {
    return "id,sid,name,type,price,toyNum,bgpic,spic\n"
           "101,1,橘猫,1,0,0,ginger,\n"
           "201,1,毛线球,2,0,1,,pic/toys/toy_01\n" +
           toy10 +
           "219,19,鱼罐头,2,0,3,,pic/toys/toy_19\n"
           "301,1,温暖小窝,3,0,0,pic/bg/bg_01,pic/bg/bg_01_s\n" +
           extra;
}

// Sources go to src and results to out, so a test can tell from out alone whether tablec wrote
// something. The fixture does not create out; a successful run has to.
class TablecBuild : public TempDataFolder {
protected:
    // A second call in the same test overwrites both sources and builds into the same output
    // folders, without clearing them first.
    RunResult Build(const std::string& levels, const std::string& shop) {
        WriteFile(Root() / "src" / "levels.csv", levels);
        WriteFile(Root() / "src" / "shop.csv", shop);
        return RunTablec({"build", "--levels", (Root() / "src" / "levels.csv").string(), "--shop",
                          (Root() / "src" / "shop.csv").string(), "--resources",
                          (Root() / "out" / "res").string(), "--streaming",
                          (Root() / "out" / "stream").string()});
    }
};

struct BadSource {
    // Becomes the last part of the gtest name, so it has to be unique within its suite and hold
    // just letters, digits or underscores.
    const char* name;
    std::string levels;
    std::string shop;
    std::vector<std::string> faults;  // "file:line: reason" fragments, all expected
};
// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

// TablecBuild already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class TablecRejects : public TablecBuild, public ::testing::WithParamInterface<BadSource> {};

// Each fragment is searched for on its own, so their order does not matter and additional faults
// do not fail the case. The check on out is stricter than the message: not even an empty directory
// may be left behind.
TEST_P(TablecRejects, ReportsEveryFaultAndWritesNothing) {
    const BadSource& c = GetParam();
    const RunResult run = Build(c.levels, c.shop);
    EXPECT_EQ(run.exitCode, 1);
    for (const auto& fault : c.faults)
        EXPECT_NE(run.err.find(fault), std::string::npos) << "want: " << fault << "\n" << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Root() / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TablecRejects,
    ::testing::Values(
        BadSource{"BoardTooWide",
                  Levels("1,10,3,60,20,20,0,100,0,0,0,10,0\n"),
                  Shop(),
                  {"levels.csv:3: heng 10 is outside 1..9"}},
        BadSource{"BoardWithoutRows",
                  Levels(kLevelRow1, "2,4,0,50,25,25,0,70,30,0,0,12,1\n"),
                  Shop(),
                  {"levels.csv:4: shu 0 is outside 1..9"}},
        BadSource{
            "NegativeWeights",
            Levels("1,3,3,60,-1,20,0,100,0,0,-5,10,0\n"),
            Shop(),
            {"levels.csv:3: catProbability -1 is negative", "levels.csv:3: ballDProbability -5 is negative"}},
        BadSource{"NoBallKind",
                  Levels("1,3,3,60,20,20,0,0,0,0,0,10,0\n"),
                  Shop(),
                  {"levels.csv:3: no ball kind has a weight of 1 or more"}},
        BadSource{"KindOneLeftOut",
                  Levels(kLevelRow1, "2,4,4,50,25,25,0,0,30,0,0,12,1\n"),
                  Shop(),
                  {"levels.csv:4: ball1Probability must be 1 or more"}},
        BadSource{"IdsDoNotStartAtOne",
                  Levels("2,3,3,60,20,20,0,100,0,0,0,10,0\n", "3,4,4,50,25,25,0,70,30,0,0,12,1\n"),
                  Shop(),
                  {"levels.csv:3: id 2 breaks the run 1..N: expected 1"}},
        BadSource{"IdGap",
                  Levels(kLevelRow1, "3,4,4,50,25,25,0,70,30,0,0,12,1\n"),
                  Shop(),
                  {"levels.csv:4: id 3 breaks the run 1..N: expected 2"}},
        BadSource{"DuplicateLevelId",
                  Levels(kLevelRow1, kLevelRow1),
                  Shop(),
                  {"levels.csv:4: id 1 is already used on line 3"}},
        BadSource{"RewardLimits",
                  Levels("1,3,3,60,20,20,0,100,0,0,0,-10,2\n"),
                  Shop(),
                  {"levels.csv:3: getGold -10 is negative", "levels.csv:3: isDouble 2 is neither 0 nor 1"}},
        BadSource{"NotANumber",
                  Levels("1,3x,3,60,20,20,0,100,0,0,0,10,0\n", "2,4,4,50,25,25,0,70,30,0,0,99999999999,1\n"),
                  Shop(),
                  {"levels.csv:3: heng: '3x' is not a 32-bit whole number",
                   "levels.csv:4: getGold: '99999999999' is not a 32-bit whole number"}},
        BadSource{"WrongFieldCount",
                  Levels("1,3,3,60,20,20,0,100,0,0,0,10\n"),
                  Shop(),
                  {"levels.csv:3: 12 fields, the header has 13"}},
        BadSource{
            "HeaderFaults",
            "id,heng,shu,ballProbability,catProbability,emptyProbability,nullProbability,"
            "ball1Probability,ball2Probability,ball3Probability,ballDProbabilty,getGold,isDouble,heng\n",
            Shop(),
            {"levels.csv:1: unknown column 'ballDProbabilty'", "levels.csv:1: column 'heng' appears twice",
             "levels.csv:1: missing column 'ballDProbability'"}},
        BadSource{"NoLevels", "# nothing yet\n" + kLevelHeader, Shop(), {"levels.csv:2: no levels"}},
        BadSource{"FairnessRuleOutOfRange",
                  "# one level\n" + kLevelHeader.substr(0, kLevelHeader.size() - 1) + ",deduction\n" +
                      "1,3,3,60,20,20,0,100,0,0,0,10,0,4\n",
                  Shop(),
                  {"levels.csv:3: deduction 4 is outside 0..3"}}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Shop, TablecRejects,
    ::testing::Values(BadSource{"DuplicateItemId",
                                Levels(),
                                Shop("101,2,虎斑猫,1,60,0,tabby,\n"),
                                {"shop.csv:7: id 101 is already used on line 2"}},
                      BadSource{"DuplicateSidWithinKind",
                                Levels(),
                                Shop("102,1,虎斑猫,1,60,0,tabby,\n"),
                                {"shop.csv:7: cat skin sid 1 is already used on line 2"}},
                      BadSource{"UnknownKind",
                                Levels(),
                                Shop("401,1,帽子,4,60,0,,\n"),
                                {"shop.csv:7: type 4 is not 1, 2 or 3"}},
                      BadSource{"ToyWithoutBallKind",
                                Levels(),
                                Shop("202,2,小鱼干,2,50,0,,pic/toys/toy_02\n"),
                                {"shop.csv:7: toyNum 0 is not ball kind 1, 2 or 3"}},
                      BadSource{"NegativePrice",
                                Levels(),
                                Shop("102,2,虎斑猫,1,-60,0,tabby,\n"),
                                {"shop.csv:7: price -60 is negative"}},
                      BadSource{"StarterToyOnTheWrongKind",
                                Levels(),
                                Shop("", "210,10,小老鼠,2,0,1,,pic/toys/toy_10\n"),
                                {"shop.csv:4: toy sid 10 must carry ball kind 2"}},
                      BadSource{"StarterToyMissing",
                                Levels(),
                                Shop("", "211,11,羽毛,2,80,2,,pic/toys/toy_11\n"),
                                {"shop.csv:1: missing toy sid 10, which a first start puts in use"}},
                      BadSource{"NotUtf8",
                                Levels(),
                                Shop("102,2,\xBB\xA2\xB0\xDF,1,60,0,tabby,\n"),
                                {"shop.csv:7: name: not UTF-8 text"}},
                      BadSource{"UnclosedQuote",
                                Levels(),
                                Shop("102,2,\"虎斑猫,1,60,0,tabby,\n"),
                                {"shop.csv:7: a quoted field is not closed"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The fairness rule goes to a table of its own, so LevelDef keeps its records; a source without
// the column gives every level rule 0 (boards as drawn).
TEST_F(TablecBuild, WritesTheFairnessRulesBesideTheLevels) {
    // Reads the file afresh on each call, so one lambda serves both builds below. It returns the
    // deductions in the order Data() iterates, expected here to follow the level ids.
    auto rules = [&] {
        const std::string bytes = ReadFile(Root() / "out" / "res" / "LevelFair");
        Config::LevelFairManager fair;
        fair.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        std::vector<int> out;
        for (const auto& [id, record] : fair.Data()) out.push_back(record->deduction);
        return out;
    };
    const std::string header = kLevelHeader.substr(0, kLevelHeader.size() - 1) + ",deduction\n";
    RunResult run = Build("# two levels\n" + header + "1,3,3,60,20,20,0,100,0,0,0,10,0,0\n" +
                              "2,4,4,50,25,25,0,70,30,0,0,12,1,3\n",
                          Shop());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(rules(), (std::vector<int>{0, 3}));
    // Two records of the usual size show that the extra column did not leak into LevelDef.
    EXPECT_EQ(ReadFile(Root() / "out" / "res" / "LevelDef").size(), 2 * Config::LevelDef::kRecordSize);

    // The output folder still holds the rules 0 and 3 from the first build, so reading 0 and 0
    // afterwards proves that a source without the column rewrites the table.
    run = Build(Levels(), Shop());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(rules(), (std::vector<int>{0, 0}));
}

TEST_F(TablecBuild, ReportsFaultsOfBothSourcesInOneRun) {
    const RunResult run = Build(Levels("1,0,3,60,20,20,0,100,0,0,0,10,0\n"), Shop("301,2,重复,3,0,0,,\n"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("levels.csv:3: heng 0"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("shop.csv:7: id 301"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 fault(s)"), std::string::npos) << run.err;
}

TEST_F(TablecBuild, WritesTheFormatsTheGameReads) {
    // The quoted name covers both CSV escapes: the comma inside stays part of the field, and each
    // doubled quote becomes one.
    const RunResult run = Build(Levels(), Shop("102,2,\"虎斑猫, \"\"大\"\"\",1,60,0,tabby,\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string levelDef = ReadFile(Root() / "out" / "res" / "LevelDef");
    EXPECT_EQ(levelDef.size(), 2 * Config::LevelDef::kRecordSize);
    Config::LevelDefManager levels;
    levels.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(levelDef.data()), levelDef.size()});
    EXPECT_EQ(Fields(*levels.GetDataByID(2)),
              (std::vector<std::int32_t>{2, 4, 4, 50, 25, 25, 0, 70, 30, 0, 0, 12, 1}));

    const std::string shopDef = ReadFile(Root() / "out" / "res" / "ShopDef");
    Config::ShopDefManager shop;
    shop.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(shopDef.data()), shopDef.size()});
    ASSERT_EQ(shop.Data().size(), 6u);
    EXPECT_EQ(shop.GetDataByID(102)->name, "虎斑猫, \"大\"");
    EXPECT_EQ(shop.GetDataByID(301)->spic, "pic/bg/bg_01_s");

    // The streamed copy drops getGold and isDouble, adds a description line and ends its lines
    // with CRLF, the last one included. The game's CSV loader splits at CRLF and skips the second
    // line, so both are part of the format.
    EXPECT_EQ(ReadFile(Root() / "out" / "stream" / "LevelData.csv"),
              "id,heng,shu,ballProbability,catProbability,emptyProbability,nullProbability,ball1Probability,"
              "ball2Probability,ball3Probability,ballDProbability\r\n"
              "level number,cells per row,rows,weight of ball cells,weight of cats,weight of empty slots,"
              "weight of holes,weight of ball kind 1,weight of ball kind 2,weight of ball kind 3,"
              "weight of the special ball\r\n"
              "1,3,3,60,20,20,0,100,0,0,0\r\n"
              "2,4,4,50,25,25,0,70,30,0,0\r\n");
}

TEST_F(TablecBuild, DumpsWhatItReadBeforeAFault) {
    Bytes bytes = LevelBytes({1, 2});
    // 80 bytes hold the whole first record and part of the second, so the dump can print level 1
    // before it reports the cut. The printed 101 to 112 come from MakeLevel(1).
    bytes.resize(80);
    WriteResource("LevelDef", bytes);
    const RunResult run = RunTablec({"dump", (Root() / "resources" / "LevelDef").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, kLevelHeader + "1,101,102,103,104,105,106,107,108,109,110,111,112\n");
    EXPECT_NE(run.err.find("LevelDef: at byte 80: record cut short"), std::string::npos) << run.err;
}

TEST_F(TablecBuild, DumpNeedsToKnowTheKind) {
    WriteResource("table.bin", LevelBytes({1}));
    const auto file = (Root() / "resources" / "table.bin").string();
    // A file named LevelDef needs no --kind in the test above, but table.bin does. Exit code 2
    // sets this apart from the 1 that a fault in the data gives.
    EXPECT_EQ(RunTablec({"dump", file}).exitCode, 2);
    const RunResult run = RunTablec({"dump", file, "--kind", "level"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kLevelHeader + "1,101,102,103,104,105,106,107,108,109,110,111,112\n");
}

}  // namespace
}  // namespace config_test
