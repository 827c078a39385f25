// The balance report as the build runs it: the shipped level table keeps its limits over 200
// seeds per level, and a table that breaks a limit fails, naming the level and the figure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>

#include "config/binary_writer.h"
#include "config/level_def.h"
#include "support/level_records.h"
#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

const std::filesystem::path kBuild = MEOWSUM_BUILD_DIR;
const std::filesystem::path kSource = MEOWSUM_SOURCE_DIR;
const std::string kScene = (kBuild / "data/resources/scenes/game.json").string();

class BalanceCheck : public ::testing::Test {
protected:
    void SetUp() override {
        m_work = std::filesystem::temp_directory_path() / ("meowsum-balance-" + std::to_string(::getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(m_work); }
    std::filesystem::path m_work;
};

TEST_F(BalanceCheck, ShippedTableKeepsTheLimits) {
    const auto png = m_work / "balance.png";
    const auto run = RunTool("balance", {"--table", (kBuild / "data/resources/LevelDef").string(), "--scene",
                                         kScene, "--png", png.string(), "--check"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // One row per level, sixty or more, each fully winnable on the boards drawn.
    const std::regex row(R"(^  (\d+) +\d+x\d+ .*$)", std::regex::multiline);
    int rows = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), row); it != std::sregex_iterator();
         ++it)
        EXPECT_EQ(std::stoi((*it)[1]), ++rows);
    EXPECT_GE(rows, 60);
    // No two levels play alike, and the search never eases inside a chapter.
    EXPECT_EQ(run.out.find("note:"), std::string::npos) << run.out;

    std::ifstream picture(png, std::ios::binary);
    char signature[8] = {};
    picture.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Level 1 is fine; level 2 is a single cell, so its cat always needs nothing and shows as a slot
// (tablec accepts that); level 3 offers only kind 3 while half its hidden balls are kind 1 (tablec
// refuses that, so the records are written here).
void WriteBrokenTable(const std::filesystem::path& file) {
    const auto level = testing_support::LevelRecord;
    Config::BinaryWriter writer;
    level(1, 3, 3, {60, 40, 0, 0}, {100, 0, 0, 0}).SavePublicData(writer);
    level(2, 1, 1, {50, 50, 0, 0}, {100, 0, 0, 0}).SavePublicData(writer);
    level(3, 4, 4, {50, 40, 10, 0}, {0, 0, 1, 0}).SavePublicData(writer);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(writer.Bytes().data()),
               static_cast<std::streamsize>(writer.Bytes().size()));
}

TEST_F(BalanceCheck, ABrokenTableFailsNamingTheLevelAndTheFigure) {
    WriteBrokenTable(m_work / "resources/LevelDef");

    const auto run = RunTool(
        "balance", {"--table", (m_work / "resources/LevelDef").string(), "--scene", kScene, "--check"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("balance: level 2: no cat shown on 100.0 % of boards (at most 0.5 %)\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::regex_search(
        run.err,
        std::regex(
            R"(balance: level 3: winnable with its offered kinds on \d+\.\d % of boards \(at least 99 %\))")))
        << run.err;
    EXPECT_EQ(run.err.find("level 1:"), std::string::npos) << run.err;

    // Without --check the same table is reported and nothing fails.
    const auto report = RunTool(
        "balance", {"--table", (m_work / "resources/LevelDef").string(), "--scene", kScene, "--seeds", "20"});
    EXPECT_EQ(report.exitCode, 0) << report.err;
}

TEST_F(BalanceCheck, BadArgumentsAndFilesAreRefusedClearly) {
    const std::string table = (kBuild / "data/resources/LevelDef").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--table", table}, 2, "missing --scene"},
        {{"--table", table, "--scene", kScene, "--seeds", "0"}, 2, "--seeds needs a whole number above 0"},
        {{"--table", table, "--scene", kScene, "--show", "3"}, 2, "--show and --seed go together"},
        {{"--table", (m_work / "none").string(), "--scene", kScene}, 1, "cannot read the level table"},
        {{"--table", table, "--scene", table}, 1, "no cell template /Canvas/Templates/Ones"},
    };
    for (const Case& c : cases) {
        const auto run = RunTool("balance", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
