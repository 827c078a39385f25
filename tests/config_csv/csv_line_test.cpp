#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/csv/csv_loader.h"

using Utils::CsvLoader::csvHandlerStr;
using Utils::CsvLoader::CSVstrToAry;
using Fields = std::vector<std::string>;

namespace {

struct LineCase {
    const char* line;
    Fields fields;
};

TEST(CsvLine, SplitsAtCommasOutsideQuotesAndUnescapesQuotedFields) {
    const LineCase cases[] = {
        {"7,\"a,b\",c", {"7", "a,b", "c"}},
        {"7,\"say \"\"hi\"\"\",c", {"7", "say \"hi\"", "c"}},
        {"7,b,", {"7", "b", ""}},
        {"7,,c", {"7", "", "c"}},
        {",", {"", ""}},
        {"a", {"a"}},
        {" a , b ", {" a ", " b "}},  // spaces are kept
        {"a,\"b\"", {"a", "b"}},
        {"7,\"\",c", {"7", "", "c"}},  // an empty quoted field is empty
        {"\"\",\"\"", {"", ""}},
        {"\"\"", {""}},
        {"7,\"", {"7", "\""}},           // a lone quote cannot be stripped, so it stays
        {"x\"y,z", {"x\"y,z"}},          // an open quote swallows the commas after it
        {"\"a\"b\",c", {"\"a\"b\",c"}},  // unbalanced: kept as it stands
        {"a\"\"b,c", {"a\"b", "c"}},     // doubled quotes outside a quoted run still become one
        {"\"\"\"\"", {""}},              // pairs first, then the enclosing pair
        {"1,\xe7\x8c\xab,3", {"1", "\xe7\x8c\xab", "3"}},  // UTF-8 passes through
    };
    for (const LineCase& c : cases) {
        const auto fields = CSVstrToAry(c.line);
        ASSERT_TRUE(fields) << c.line;
        EXPECT_EQ(*fields, c.fields) << c.line;
    }
    EXPECT_EQ(CSVstrToAry(""), std::nullopt);
}

TEST(CsvLine, EscapedValuesReadBackAsTheyWere) {
    const std::string values[] = {"plain", "",    "a,b", "say \"hi\", ok", "a\"b", "\"quoted\"", " spaced ",
                                  ",",     "x\"", "\"x"};
    for (const std::string& v : values) {
        const auto fields = CSVstrToAry("1," + csvHandlerStr(v) + ",end");
        ASSERT_TRUE(fields) << v;
        EXPECT_EQ(*fields, (Fields{"1", v, "end"})) << v << " written as " << csvHandlerStr(v);
    }
}

TEST(CsvLine, EscapingEnclosesOnlyValuesWithCommasOrQuotes) {
    EXPECT_EQ(csvHandlerStr("plain text"), "plain text");
    EXPECT_EQ(csvHandlerStr("a,b"), "\"a,b\"");
    EXPECT_EQ(csvHandlerStr("say \"hi\", ok"), "\"say \"\"hi\"\", ok\"");
    EXPECT_EQ(csvHandlerStr("a\"b"), "\"a\"\"b\"");
}

}  // namespace
