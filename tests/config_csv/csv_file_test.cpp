#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/csv/csv_error.h"
#include "config/csv/csv_loader.h"
#include "config/csv/file_loader.h"
#include "config_csv/csv_fixture.h"

using Utils::CsvError;
using Utils::CsvTable;
using Utils::CsvLoader::LoadCsvFile;

namespace csv_test {
namespace {

using Strings = std::vector<std::string>;

// Keeps the table's own order, which the tests compare with the first appearance in the file.
Strings Keys(const CsvTable& table) {
    Strings keys;
    for (const auto& [key, row] : table) keys.push_back(key);
    return keys;
}

class CsvFileTest : public CsvFolder {};

TEST_F(CsvFileTest, RowsAreKeyedByTheirFirstFieldAndFieldsByTheHeader) {
    WriteLines("t.csv",
               {"id,name,note", "the id,the name,free text", "2,two,\"a,b\"", "", "1,one", "2,again,x", ""});
    const CsvTable table = LoadCsvFile("t.csv");
    EXPECT_EQ(Keys(table), (Strings{"2", "1"}));  // the repeated key keeps its first place
    const auto& again = table.at("2");
    EXPECT_EQ(again.line, 6u);
    EXPECT_EQ(again.fields.at("name").text, "again");
    EXPECT_EQ(again.fields.at("note").column, 3u);
    EXPECT_EQ(table.at("1").fields.count("note"), 0u);  // a short row has no field for the column
}

TEST_F(CsvFileTest, ARepeatedColumnNameKeepsTheLaterColumn) {
    WriteLines("t.csv", {"id,v,v", "", "1,first,second"});
    const CsvTable table = LoadCsvFile("t.csv");
    const auto& cell = table.at("1").fields.at("v");
    EXPECT_EQ(cell.text, "second");
    EXPECT_EQ(cell.column, 3u);
}

TEST_F(CsvFileTest, FilesWithoutDataRowsGiveEmptyTables) {
    // A file needs a third line that is not blank to give a row. With bare line feeds the whole
    // text is one line and thus all header.
    const std::pair<const char*, const char*> files[] = {
        {"header only", "id,heng\r\ndescriptions"},
        {"header and description", "id,heng\r\ndescriptions\r\n"},
        {"line feeds only make one line", "id,heng\ndescriptions\n1,2\n"},
        {"empty", ""},
        {"blank rows", "id\r\n\r\n\r\n\r\n"},
    };
    for (const auto& [what, text] : files) {
        Write("t.csv", text);
        EXPECT_TRUE(LoadCsvFile("t.csv").empty()) << what;
    }
}

TEST_F(CsvFileTest, ARowWithMoreFieldsThanTheHeaderFailsAtItsFirstExtraField) {
    WriteLines("t.csv", {"id,name", "", "1,one", "2,two,three"});
    try {
        LoadCsvFile("t.csv");
        FAIL() << "loaded";
    } catch (const CsvError& e) {
        EXPECT_EQ(e.File(), "t.csv");
        ASSERT_TRUE(e.Place());
        EXPECT_EQ(e.Place()->line, 4u);
        EXPECT_EQ(e.Place()->column, 3u);
        EXPECT_STREQ(e.what(), "t.csv line 4, column 3: the row has 3 fields, the header names 2");
    }
}

TEST_F(CsvFileTest, AMissingOrUnreadableFileFailsNamingItsPath) {
    // A folder serves as the path that exists but cannot be read as a file.
    std::filesystem::create_directories(Streaming() / "folder.csv");
    for (const char* name : {"missing.csv", "folder.csv"}) {
        try {
            LoadCsvFile(name);
            FAIL() << name << " loaded";
        } catch (const CsvError& e) {
            // Here the full path is named, where faults in the content name the file as it was
            // passed in.
            EXPECT_EQ(e.File(), (Streaming() / name).string());
            EXPECT_FALSE(e.Place());
            EXPECT_NE(std::string(e.what()).find((Streaming() / name).string()), std::string::npos)
                << e.what();
        }
    }
}

TEST(CsvFileLines, SplitOnlyAtCarriageReturnLineFeedKeepingEmptyLines) {
    using Utils::FileLoader::SplitLines;
    EXPECT_EQ(SplitLines(""), (Strings{""}));
    EXPECT_EQ(SplitLines("a\r\nb"), (Strings{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (Strings{"a", "", "b", ""}));
    // A lone \n or \r stays in the text; of \r\r\n the first \r belongs to the line and the other
    // two characters split it.
    EXPECT_EQ(SplitLines("a\nb\rc\r\r\nd"), (Strings{"a\nb\rc\r", "d"}));
}

}  // namespace
}  // namespace csv_test
