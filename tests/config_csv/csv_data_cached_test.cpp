/*
 * Tests how CSV text becomes LevelData records and how the cache keeps them. The fixture builds an
 * engine and adds a CsvDataCached component; tests then call the cache directly or let the first
 * Tick run its scene start, which loads LevelData.csv by itself. CachedCsvFile fills the table
 * that GetCsvFileDatas and GetCsvLineData read, while the static LoadCsvData is used where just
 * the parsing matters.
 */
#include "config/csv/csv_data_cached.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/csv/level_data.h"
#include "config/csv/register.h"
#include "config_csv/csv_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/save_store.h"

using Utils::CsvDataCached;
using Utils::CsvError;
using Utils::LevelData;

namespace csv_test {
namespace {

constexpr const char* kHeader =
    "id,heng,shu,ballProbability,catProbability,emptyProbability,nullProbability,ball1Probability,"
    "ball2Probability,"
    "ball3Probability,ballDProbability";
constexpr const char* kDescriptions = "level,cells per row,rows,b,c,e,n,b1,b2,b3,bD";

class CsvDataCachedTest : public CsvFolder {
protected:
    // No Tick happens here, so the component has not started yet and a test can still write or
    // leave out LevelData.csv before it calls Tick.
    void SetUp() override {
        CsvFolder::SetUp();
        eng = testing_support::MakeEngine();
        Utils::RegisterCsvComponents(eng->Registry());
        cache = eng->CreateObject("Tables")->AddComponent<CsvDataCached>();
    }
    void WriteLevels(std::initializer_list<std::string_view> rows,
                     const std::string& name = "LevelData.csv") {
        std::string text = std::string(kHeader) + "\r\n" + kDescriptions;
        for (std::string_view row : rows) text += "\r\n" + std::string(row);
        Write(name, text + "\r\n");
    }
    // The error of loading `name` as LevelData, or empty when it loads.
    std::string LoadError(const std::string& name) {
        try {
            CsvDataCached::LoadCsvData<LevelData>(name);
        } catch (const CsvError& e) {
            return e.what();
        }
        return {};
    }

    std::unique_ptr<engine::Engine> eng;
    CsvDataCached* cache = nullptr;
    engine::LogCapture log;
};

TEST_F(CsvDataCachedTest, RowsBecomeRecordsInFileOrderWithEmptyIntegersAsZero) {
    // Id 3 occurs twice: its place comes from the first row and its values from the last, so the
    // order is 3, 1 while heng is 9. The row for id 1 leaves ballProbability empty, which reads as
    // 0.
    WriteLevels({"3,5,6,1,1,1,1,1,1,1,0", "1,4,4,,2,3,4,5,6,7,8", "3,9,9,9,9,9,9,9,9,9,9"});
    cache->CachedCsvFile<LevelData>("LevelData.csv");
    const auto table = cache->GetCsvFileDatas<LevelData>();
    std::vector<int> ids;
    for (const auto& [id, record] : *table) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1}));
    EXPECT_EQ(table->at(3).heng, 9);  // the later row of a repeated id
    const auto one = cache->GetCsvLineData<LevelData>(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(one->heng, 4);
    EXPECT_EQ(one->ballProbability, 0);
    EXPECT_EQ(one->ballDProbability, 8);
    EXPECT_EQ(cache->GetCsvLineData<LevelData>(2), nullptr);
}

TEST_F(CsvDataCachedTest, EveryFaultNamesFileLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::string head = std::string(kHeader) + "\r\n\r\n";
    // The row key is the first field, whatever its column is called: with ref in front, an empty
    // first field fails although id holds 1. A field that is missing has no column number, so the
    // message gives the column name alone.
    const Case cases[] = {
        {"short row", head + "1,2,3",
         "bad.csv line 3, column ballProbability: the row has no field for property ballProbability"},
        {"missing column", "id,heng\r\n\r\n1,2",
         "bad.csv line 3, column shu: the row has no field for property shu"},
        {"not a number", head + "\r\n1,2,x,1,1,1,1,1,1,1,1",
         "bad.csv line 4, column 3 (shu): 'x' is not a decimal integer"},
        {"out of range", head + "1,2,3,1,1,1,1,1,1,1,99999999999",
         "bad.csv line 3, column 11 (ballDProbability): '99999999999' is out of the range of System.Int32"},
        {"key not an integer", head + "L1,2,3,1,1,1,1,1,1,1,1",
         "bad.csv line 3, column 1 (id): 'L1' is not a decimal integer"},
        {"empty key", std::string("ref,") + kHeader + "\r\n\r\n,1,2,3,1,1,1,1,1,1,1,1",
         "bad.csv line 3, column 1: the row key '' is not a decimal integer"},
    };
    for (const Case& c : cases) {
        Write("bad.csv", c.text);
        EXPECT_EQ(LoadError("bad.csv"), c.error) << c.what;
    }
}

TEST_F(CsvDataCachedTest, AFailedLoadCachesNothingAndKeepsTheEarlierTable) {
    WriteLevels({"1,4,4,1,1,1,1,1,1,1,1"});
    cache->CachedCsvFile<LevelData>("LevelData.csv");
    const auto before = cache->GetCsvFileDatas<LevelData>();
    // The first row is good and would set heng to 5; the second fails. Finding 4 and the same
    // table pointer afterwards shows that a new table replaces the old one only after a full load.
    WriteLevels({"1,5,5,1,1,1,1,1,1,1,1", "2,x"});
    EXPECT_THROW(cache->CachedCsvFile<LevelData>("LevelData.csv"), CsvError);
    EXPECT_EQ(cache->GetCsvFileDatas<LevelData>(), before);
    EXPECT_EQ(cache->GetCsvLineData<LevelData>(1)->heng, 4);
}

TEST_F(CsvDataCachedTest, LookupsWithoutATableCacheNothingAndUnloadLetsHeldRecordsLive) {
    EXPECT_EQ(cache->GetCsvLineData<LevelData>(5), nullptr);
    EXPECT_TRUE(cache->GetCsvFileDatas<LevelData>()->empty());
    EXPECT_NE(cache->GetCsvFileDatas<LevelData>(), cache->GetCsvFileDatas<LevelData>());  // new each time

    WriteLevels({"5,7,7,1,1,1,1,1,1,1,1"});
    cache->CachedCsvFile<LevelData>("LevelData.csv");
    // Held across the unload, so the record must stay readable after the cache lets go of it. The
    // second unload finds no table and must do nothing.
    const auto held = cache->GetCsvLineData<LevelData>(5);
    cache->unLoadCsv<LevelData>();
    cache->unLoadCsv<LevelData>();
    EXPECT_EQ(cache->GetCsvLineData<LevelData>(5), nullptr);
    EXPECT_EQ(held->heng, 7);
}

TEST_F(CsvDataCachedTest, SceneStartLoadsLevelDataAndLogsTheHengOfRecordOne) {
    WriteLevels({"1,6,8,1,1,1,1,1,1,1,1"});
    // Nothing calls CachedCsvFile here; the scene start within this Tick does the loading and logs
    // heng, 6.
    eng->Tick(0.02);
    EXPECT_EQ(eng->TakeFailure(), std::nullopt);
    EXPECT_THAT(log.Texts(engine::LogLevel::Info), ::testing::Contains("6"));
    EXPECT_EQ(cache->GetCsvFileDatas<LevelData>()->size(), 1u);
}

TEST_F(CsvDataCachedTest, SceneStartWithoutRecordOneFailsAfterCaching) {
    // Record 1 is absent but the file itself is good, so the table stays cached although the start
    // reports a failure.
    WriteLevels({"2,6,8,1,1,1,1,1,1,1,1"});
    eng->Tick(0.02);
    const auto failure = eng->TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("LevelData.csv: has no record with id 1"), std::string::npos) << *failure;
    EXPECT_EQ(cache->GetCsvFileDatas<LevelData>()->size(), 1u);
}

TEST_F(CsvDataCachedTest, SceneStartWithoutTheFileFailsNamingItsPath) {
    eng->Tick(0.02);
    const auto failure = eng->TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find((Streaming() / "LevelData.csv").string()), std::string::npos) << *failure;
    EXPECT_TRUE(cache->GetCsvFileDatas<LevelData>()->empty());
}

TEST_F(CsvDataCachedTest, TheInfoLogPreferenceLogsEachFieldAsItIsSet) {
    WriteLevels({"1,6,8,1,1,1,1,1,1,1,1"});
    CsvDataCached::LoadCsvData<LevelData>("LevelData.csv");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "data:6p:heng"));

    // Saved between two loads in the same process, so the setting has to take effect without a new
    // engine or cache.
    engine::PlayerStore().Save("InfoLog", 1);
    log.Clear();
    CsvDataCached::LoadCsvData<LevelData>("LevelData.csv");
    const auto lines = log.Texts(engine::LogLevel::Info);
    // One entry per column, in column order, with the value before the field name. ASSERT stops
    // the test here on a wrong count, since lines[10] is read below.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "data:1p:id");
    EXPECT_EQ(lines[1], "data:6p:heng");
    EXPECT_EQ(lines[10], "data:1p:ballDProbability");
}

TEST_F(CsvDataCachedTest, IsRegisteredAndReachedAsTheSceneSingleton) {
    EXPECT_TRUE(eng->Registry().Has("CsvDataCached"));
    EXPECT_EQ(CsvDataCached::Instance(), cache);
}

}  // namespace
}  // namespace csv_test
