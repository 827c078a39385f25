// The art generator as the build runs it: every picture path the game loads comes out as a PNG of
// the right size, new and odd shop rows still get pictures, the bytes never change between runs,
// and a broken or path-escaping table fails with FILE:LINE and writes nothing.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "artgen/artgen_run.h"
#include "support/test_engine.h"

namespace artgen_test {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "id,sid,name,type,price,toyNum,bgpic,spic\n";

// Header on line 2; the rows that follow start on line 3.
std::string Shop(const std::string& rows) {
    // The leading comment line counts towards line numbers, which is why the broken-table cases
    // expect ":3:" for their first row and ":4:" for their second.
    return "# a small shop\n" + kHeader + rows;
}

// Each test gets a new fixture and so its own folder. The table lies beside the output folder, not
// in it, so a listing of Out() holds only what artgen wrote.
class ArtgenRun : public ::testing::Test {
protected:
    fs::path Table() const { return m_dir.Path() / "shop.csv"; }
    fs::path Out() const { return m_dir.Path() / "out"; }
    // The table is written again on each call, while the output folder is the caller's choice,
    // which lets one test run the same table into two folders.
    RunResult Run(const std::string& table, const fs::path& out) {
        WriteText(Table(), table);
        return RunArtgen({"--shop", Table().string(), "--out", out.string()});
    }

private:
    testing_support::TempDir m_dir{"artgen"};
};

struct Expected {
    std::string file;
    int width, height, colorType;
};

TEST_F(ArtgenRun, DrawsEveryToyBackgroundAndFixedPictureAtItsSize) {
    // The cat row must add no picture, though its bgpic is filled. Where the path cells are empty,
    // the name comes from the sid in two digits: sid 7 gives toy_07, and sid 9 gives bg_09 with
    // its thumbnail bg_09_s.
    const std::string table = Shop(
        "101,1,橘猫,1,0,0,ginger,\n"
        "201,1,毛线球,2,0,1,,pic/toys/toy_01\n"
        "207,7,新玩具,2,10,1,,\n"               // no spic: the table's naming convention
        "240,40,怪玩具,2,10,0,,pic/toys/odd\n"  // no valid kind, unknown sid
        "301,1,温暖小窝,3,0,0,pic/bg/bg_01,pic/bg/bg_01_s\n"
        "309,9,新背景,3,10,0,,\n");
    const RunResult run = Run(table, Out());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Keep this in sorted order, since the names are later compared with the folder listing
    // element by element. The balls and the pic/ui pictures come from no table row; they are drawn
    // for whatever table is given.
    const std::vector<Expected> expected = {
        {"pic/balls/special_1.png", 160, 160, 6}, {"pic/balls/special_2.png", 160, 160, 6},
        {"pic/bg/bg_01.png", 1080, 1920, 2},      {"pic/bg/bg_01_s.png", 240, 400, 2},
        {"pic/bg/bg_09.png", 1080, 1920, 2},      {"pic/bg/bg_09_s.png", 240, 400, 2},
        {"pic/toys/odd.png", 160, 160, 6},        {"pic/toys/toy_01.png", 160, 160, 6},
        {"pic/toys/toy_07.png", 160, 160, 6},     {"pic/ui/check.png", 96, 96, 6},
        {"pic/ui/coin.png", 96, 96, 6},           {"pic/ui/gear.png", 96, 96, 6},
        {"pic/ui/hand.png", 160, 160, 6},         {"pic/ui/lock.png", 96, 96, 6},
        {"pic/ui/over.png", 96, 96, 6},           {"pic/ui/star.png", 96, 96, 6},
        {"pic/ui/star_empty.png", 96, 96, 6},     {"pic/ui/tag.png", 96, 96, 6},
    };
    std::vector<std::string> names;
    for (const Expected& e : expected) {
        names.push_back(e.file);
        const auto header = ReadPngHeader(Out() / e.file);
        ASSERT_TRUE(header) << e.file;
        EXPECT_EQ(header->width, e.width) << e.file;
        EXPECT_EQ(header->height, e.height) << e.file;
        EXPECT_EQ(header->colorType, e.colorType) << e.file;
    }
    // Comparing the full list also catches extra files, which the loop above would not notice.
    EXPECT_EQ(ListFiles(Out()), names);
}

TEST_F(ArtgenRun, ProducesEveryPicturePathOfTheShippedTableAndScenes) {
    const RunResult run =
        RunArtgen({"--shop", std::string(MEOWSUM_SOURCE_DIR) + "/tables/shop.csv", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> paths;
    std::string sources;
    std::istringstream shop(ReadText(fs::path(MEOWSUM_SOURCE_DIR) / "tables" / "shop.csv"));
    for (std::string line; std::getline(shop, line);) {
        // Comment lines are left out, so a path mentioned only in a comment is not demanded as a
        // picture.
        if (!line.starts_with('#')) sources += line + '\n';
    }
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MEOWSUM_SOURCE_DIR) / "data" / "resources" / "scenes")) {
        if (entry.is_regular_file()) sources += ReadText(entry.path());
    }
    // Commas and quotes are outside the character set, so a match stops at the end of its CSV cell
    // or JSON string. Paths are written without an extension, which is why ".png" is added below.
    const std::regex picture(R"(pic/[A-Za-z0-9_./-]+)");
    for (std::sregex_iterator it(sources.begin(), sources.end(), picture), end; it != end; ++it)
        paths.insert(it->str());
    // Guards against an empty pass: with no paths found, the loop below would check nothing.
    ASSERT_FALSE(paths.empty());
    const fs::path shipped = fs::path(MEOWSUM_SOURCE_DIR) / "data" / "resources";
    for (const std::string& path : paths) {
        if (fs::exists(shipped / (path + ".png"))) continue;  // drawn by hand, copied as it is
        EXPECT_TRUE(ReadPngHeader(Out() / (path + ".png"))) << path;
    }
}

TEST_F(ArtgenRun, SameTableGivesTheSameBytes) {
    const std::string table =
        Shop("201,1,毛线球,2,0,1,,pic/toys/toy_01\n301,1,温暖小窝,3,0,0,pic/bg/bg_01,pic/bg/bg_01_s\n");
    ASSERT_EQ(Run(table, Out() / "a").exitCode, 0);
    ASSERT_EQ(Run(table, Out() / "b").exitCode, 0);
    const auto files = ListFiles(Out() / "a");
    // The lists are relative to their own folders and so comparable. They must match first, or a
    // file present only in the second run would go unseen by the loop.
    ASSERT_EQ(files, ListFiles(Out() / "b"));
    for (const std::string& file : files)
        EXPECT_EQ(ReadText(Out() / "a" / file), ReadText(Out() / "b" / file)) << file;
}

// Most cases break one cell of an otherwise valid row. The clash with special_1 expects no line
// number, because the other user of that name is a built-in picture and not a row.
TEST_F(ArtgenRun, BrokenTablesFailWithFileAndLineAndWriteNothing) {
    const struct {
        std::string table;
        std::string message;
    } cases[] = {
        {Shop("201,1,a,2,0,1,,../../escaped\n"), ":3: picture path \"../../escaped\""},
        {Shop("201,1,a,2,0,1,,/tmp/escaped\n"), ":3: picture path \"/tmp/escaped\""},
        {Shop("301,1,a,3,0,0,pic/bg/x\\y,pic/bg/s\n"), ":3: picture path \"pic/bg/x\\y\""},
        {Shop("201,1,a,2,0,1,,pic/toys/same\n202,2,b,2,0,1,,pic/toys/same\n"),
         ":4: picture path \"pic/toys/same\" is already used on line 3"},
        {Shop("201,1,a,2,0,1,,pic/balls/special_1\n"), "picture path \"pic/balls/special_1\" is named twice"},
        {Shop("201,x,a,2,0,1,,pic/toys/t\n"), ":3: sid \"x\""},
        {Shop("201,1,a,2,0,one,,pic/toys/t\n"), ":3: toyNum \"one\""},
        {Shop("201,1,\"a,2,0,1,,pic/toys/t\n"), ":3: unterminated or misplaced quote"},
        {"# no columns\nid,sid,name,type,price\n", ":2: the header has no column \"toyNum\""},
    };
    for (const auto& c : cases) {
        const RunResult run = Run(c.table, Out());
        EXPECT_EQ(run.exitCode, 1) << c.table;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The cases share one output folder, so a picture left behind by one of them would also
        // fail those after it.
        EXPECT_TRUE(ListFiles(Out()).empty()) << c.table;
    }
    EXPECT_FALSE(fs::exists(Out() / ".." / ".." / "escaped.png"));
}

TEST(ArtgenCommandLine, BadArgumentsAndMissingTableAreReported) {
    testing_support::TempDir dir("artgen");
    // Exit code 2 stands for a wrong command line and 1 for a table that cannot be used. Here
    // x.csv need not exist, as the missing option is what gets reported.
    const RunResult usage = RunArtgen({"--shop", "x.csv"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("missing --out"), std::string::npos) << usage.err;
    const std::string missing = (dir.Path() / "none.csv").string();
    const RunResult absent = RunArtgen({"--shop", missing, "--out", (dir.Path() / "out").string()});
    EXPECT_EQ(absent.exitCode, 1);
    // The message must begin with the path as it was passed in, so the user can see which file was
    // meant.
    EXPECT_NE(absent.err.find(missing + ": cannot read the shop table"), std::string::npos) << absent.err;
}

}  // namespace
}  // namespace artgen_test
