// The tables the game ships, compiled from tables/*.csv by tablec as the build does: they load,
// follow the designed difficulty curve and the shop's conventions, and survive a dump and
// rebuild unchanged.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "config/level_def_manager.h"
#include "config/shop_def_manager.h"
#include "config/table_fixture.h"
#include "config/tablec_run.h"
#include "engine/core/catalogue.h"
#include "engine/core/paths.h"

namespace config_test {
namespace {

using Config::LevelDef;
using Config::ShopDef;
namespace ShopKind = Config::ShopKind;

const std::filesystem::path kSources = std::filesystem::path(MEOWSUM_SOURCE_DIR) / "tables";

// Both outputs go under `out`, so one directory can serve as the data path for loading and be
// compared file by file with a rebuild.
std::vector<std::string> BuildArgs(const std::filesystem::path& levels, const std::filesystem::path& shop,
                                   const std::filesystem::path& out) {
    return {"build",
            "--levels",
            levels.string(),
            "--shop",
            shop.string(),
            "--resources",
            (out / "resources").string(),
            "--streaming",
            (out / "streaming").string()};
}

// The tables are built and loaded once for the suite and shared by its tests through static
// members. The tests must only read them: a change made by one would reach those that run after
// it.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        s_data = std::filesystem::temp_directory_path() / ("meowsum-shipped-" + std::to_string(::getpid()));
        const RunResult build = RunTablec(BuildArgs(kSources / "levels.csv", kSources / "shop.csv", s_data));
        ASSERT_EQ(build.exitCode, 0) << build.err;

        // The data path is shared by the whole process, so it points at the fresh build only while
        // the two tables load and then goes back to what it was for the other suites.
        const auto previous = engine::Paths::DataPath();
        engine::Paths::SetDataPath(s_data);
        s_levels.LoadFile(false);
        s_shop.LoadFile(false);
        engine::Paths::SetDataPath(previous);
        // Copies in the table's own order. The first test checks that position i holds level i +
        // 1, which the others count on when they take neighbours or blocks of ten by index.
        for (const auto& [id, level] : s_levels.Data()) s_levelList.push_back(*level);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_data); }

    static int Area(const LevelDef& level) { return level.heng * level.shu; }

    static inline std::filesystem::path s_data;
    static inline Config::LevelDefManager s_levels;
    static inline Config::ShopDefManager s_shop;
    static inline std::vector<LevelDef> s_levelList;
};

TEST_F(ShippedTables, LevelsRunFromATutorialTo9x9) {
    ASSERT_GE(s_levelList.size(), 60u);
    for (std::size_t i = 0; i < s_levelList.size(); ++i)
        EXPECT_EQ(s_levelList[i].id, static_cast<int>(i) + 1);

    const LevelDef& first = s_levelList.front();
    EXPECT_EQ(first.heng, 3);
    EXPECT_EQ(first.shu, 3);
    EXPECT_GT(first.ball1Probability, 0);
    // One check of the sum covers all three weights, provided none of them is negative.
    EXPECT_EQ(first.ball2Probability + first.ball3Probability + first.ballDProbability, 0);
    // Mostly ball cells, so the tutorial's slots are nearly all part of the answer.
    EXPECT_GT(first.ballProbability, first.catProbability + first.emptyProbability);
    EXPECT_EQ(first.nullProbability, 0);

    const LevelDef& last = s_levelList.back();
    EXPECT_EQ(last.heng, 9);
    EXPECT_EQ(last.shu, 9);
    EXPECT_GT(last.ballDProbability, 0);
}

// For each kind after the first, finds the first level that gives it a weight, then compares that
// level with the one just before it and walks the rest of the list to see that the weight never
// drops back to zero.
TEST_F(ShippedTables, KindsArriveOneAtATimeOnASmallerBoardAndStay) {
    // Index 0 is ball 2, 1 is ball 3 and 2 is ball D. Ball 1 is left out because the first level
    // already has it.
    auto kindWeight = [](const LevelDef& level, int kind) {
        return std::array{level.ball2Probability, level.ball3Probability, level.ballDProbability}[kind];
    };
    std::size_t previousArrival = 0;
    for (int kind = 0; kind < 3; ++kind) {
        std::size_t arrival = 0;
        while (arrival < s_levelList.size() && kindWeight(s_levelList[arrival], kind) == 0) ++arrival;
        // This has to end the test, since the lines below use `arrival` as an index and it equals
        // the list's size when no level has the kind.
        ASSERT_LT(arrival, s_levelList.size()) << "kind " << kind << " never arrives";
        // At least six levels must lie between arrivals: if one kind arrives at index 6 (level 7),
        // the next may come at index 12 (level 13) at the earliest. Starting from 0, the first
        // arrival is held to index 6 or later too.
        EXPECT_GT(arrival, previousArrival + 5) << "kinds arrive too close together";
        EXPECT_LT(Area(s_levelList[arrival]), Area(s_levelList[arrival - 1])) << "level " << arrival + 1;
        for (std::size_t i = arrival; i < s_levelList.size(); ++i)
            EXPECT_GT(kindWeight(s_levelList[i], kind), 0) << "level " << s_levelList[i].id;
        previousArrival = arrival;
    }
}

TEST_F(ShippedTables, BoardsAndCoinsGrowFromBlockToBlock) {
    // Per block of ten levels: the average board grows and the average pay rises.
    double previousArea = 0, previousGold = 0;
    // Only full blocks count. With 65 levels the last block starts at index 50, and the five
    // levels left over are not compared, as their smaller total would look like a drop.
    for (std::size_t start = 0; start + 10 <= s_levelList.size(); start += 10) {
        // Every block has ten levels, so comparing the sums gives the same answer as comparing the
        // averages.
        double area = 0, gold = 0;
        for (std::size_t i = start; i < start + 10; ++i) {
            area += Area(s_levelList[i]);
            gold += s_levelList[i].getGold;
        }
        EXPECT_GT(area, previousArea) << "levels " << start + 1;
        EXPECT_GT(gold, previousGold) << "levels " << start + 1;
        previousArea = area;
        previousGold = gold;
    }
    const auto doubles =
        std::count_if(s_levelList.begin(), s_levelList.end(), [](const auto& l) { return l.isDouble == 1; });
    // At least nine levels in ten, kept in whole numbers: of 60 levels, 54 pass (540 against 540)
    // and 53 do not. The cast keeps both sides signed.
    EXPECT_GE(doubles * 10, static_cast<long>(s_levelList.size()) * 9);
}

TEST_F(ShippedTables, ShopFollowsTheContentConventions) {
    std::map<int, int> perKind;
    std::map<int, int> toysPerBall;
    std::map<int, int> cheapestPerKind;
    int dearest = 0;
    const std::regex skinName("[a-z]+"), toyPicture("pic/toys/toy_(\\d\\d)"), bgPicture("pic/bg/bg_(\\d\\d)");
    for (const auto& [id, item] : s_shop.Data()) {
        SCOPED_TRACE("item " + std::to_string(id));
        // Picture names carry the sid with at least two digits: 7 becomes "07", 12 stays "12".
        const std::string sid2 = (item->sid < 10 ? "0" : "") + std::to_string(item->sid);
        ++perKind[item->type];
        cheapestPerKind.try_emplace(item->type, item->price);
        cheapestPerKind[item->type] = std::min(cheapestPerKind[item->type], item->price);
        dearest = std::max(dearest, item->price);
        // In UTF-8 every byte of a character outside ASCII has its high bit set, so one such byte
        // is enough to pass and a name in plain ASCII fails.
        EXPECT_TRUE(std::any_of(item->name.begin(), item->name.end(), [](char c) { return c & 0x80; }))
            << "display names are Chinese: " << item->name;
        switch (item->type) {
            case ShopKind::kCatSkin:
                // The match must cover the whole string, so an empty name, a path, a digit or a
                // capital letter fails.
                EXPECT_TRUE(std::regex_match(item->bgpic, skinName)) << item->bgpic;
                EXPECT_EQ(item->spic, "");
                break;
            case ShopKind::kToy:
                ++toysPerBall[item->toyNum];
                // Nine toys in a row belong to each ball kind: sids 1 to 9 give 1, 10 to 18 give 2
                // and 19 to 27 give 3. The whole-number division does the grouping, so a toy with
                // a sid out of its range fails here.
                EXPECT_EQ(item->toyNum, (item->sid - 1) / 9 + 1) << "sid " << item->sid;
                EXPECT_EQ(item->spic, "pic/toys/toy_" + sid2);
                EXPECT_EQ(item->bgpic, "");
                break;
            case ShopKind::kBackground:
                // A background needs both fields, the full picture and the small one: sid 3 must
                // have pic/bg/bg_03 and pic/bg/bg_03_s.
                EXPECT_EQ(item->bgpic, "pic/bg/bg_" + sid2);
                EXPECT_EQ(item->spic, "pic/bg/bg_" + sid2 + "_s");
                break;
            // A type outside the three known ones is reported, and the loop goes on to check the
            // remaining items.
            default:
                ADD_FAILURE() << "kind " << item->type;
        }
    }
    // A kind with no items reads as 0 from the map, so it fails the count like any other shortage.
    EXPECT_GE(perKind[ShopKind::kCatSkin], 8);
    EXPECT_GE(perKind[ShopKind::kBackground], 6);
    for (int ball = 1; ball <= 3; ++ball) EXPECT_GE(toysPerBall[ball], 4) << "ball kind " << ball;
    EXPECT_EQ(s_shop.GetDataByID(101)->bgpic, "ginger");

    // Something of every kind to buy with the 100 coins of a first start, beyond the free starters.
    for (int kind : {ShopKind::kCatSkin, ShopKind::kToy, ShopKind::kBackground}) {
        const bool affordable =
            std::any_of(s_shop.Data().begin(), s_shop.Data().end(), [&](const auto& entry) {
                // Both bounds are strict: a free item does not count, nor does one that would take
                // all 100 coins.
                return entry.second->type == kind && entry.second->price > 0 && entry.second->price < 100;
            });
        EXPECT_TRUE(affordable) << "kind " << kind;
    }
    EXPECT_GE(dearest, 2000);
}

// The player reads an item's name from the catalogues by its id's key: the Chinese one is the
// table's name byte for byte, and English has every item.
TEST_F(ShippedTables, EveryItemsNameIsInBothCataloguesTheChineseOneAsTheTableHasIt) {
    // The catalogues come from the source tree, not from the data built for this suite.
    const auto locale = [](const char* language) {
        std::ifstream in(
            std::filesystem::path(MEOWSUM_SOURCE_DIR) / "locale" / (std::string(language) + ".po"),
            std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return engine::Catalogue::Parse(s.str());
    };
    const engine::Catalogue zh = locale("zh");
    const engine::Catalogue en = locale("en");
    // Without this an empty shop would pass, as the loop would have nothing to check.
    ASSERT_FALSE(s_shop.Data().empty());
    for (const auto& [id, item] : s_shop.Data()) {
        SCOPED_TRACE("item " + std::to_string(id));
        const engine::CatalogueEntry* chinese = zh.Find(item->NameKey());
        ASSERT_NE(chinese, nullptr) << item->NameKey();
        // Comparing the whole list also demands exactly one form, so a Chinese entry with a second
        // form fails even if its first matches.
        EXPECT_EQ(chinese->forms, std::vector<std::string>{item->name});
        const engine::CatalogueEntry* english = en.Find(item->NameKey());
        ASSERT_NE(english, nullptr) << item->NameKey();
        // Only the presence of a single-form entry is checked for English; its wording is not
        // compared with anything.
        EXPECT_FALSE(english->plural);
    }
}

// Turns the built tables back into CSV, builds those again and compares the resulting files, not
// the CSV text, so differences in how the source CSV is laid out do not matter as long as the
// build gives the same bytes.
TEST_F(ShippedTables, DumpAndRebuildGivesTheSameFiles) {
    const auto resources = s_data / "resources";
    const RunResult levels = RunTablec({"dump", (resources / "LevelDef").string()});
    const RunResult shop = RunTablec({"dump", (resources / "ShopDef").string()});
    ASSERT_EQ(levels.exitCode, 0) << levels.err;
    ASSERT_EQ(shop.exitCode, 0) << shop.err;

    // The rebuild gets its own directory, since writing into the suite's would overwrite the very
    // files it is compared with.
    const auto work =
        std::filesystem::temp_directory_path() / ("meowsum-rebuild-" + std::to_string(::getpid()));
    WriteFile(work / "levels.csv", levels.out);
    WriteFile(work / "shop.csv", shop.out);
    const RunResult build = RunTablec(BuildArgs(work / "levels.csv", work / "shop.csv", work));
    ASSERT_EQ(build.exitCode, 0) << build.err;
    for (const char* file : {"resources/LevelDef", "resources/ShopDef", "streaming/LevelData.csv"})
        EXPECT_EQ(ReadFile(work / file), ReadFile(s_data / file)) << file;
    std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace config_test
