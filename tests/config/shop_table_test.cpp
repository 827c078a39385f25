// Loading the ShopDef table: strings with LEB128 length prefixes, UTF-8 text, and faults inside
// a record.

#include <gtest/gtest.h>

#include "config/shop_def_manager.h"
#include "config/table_error.h"
#include "config/table_fixture.h"

namespace config_test {
namespace {

// id and sid of one record, then raw bytes from its name field on.
Bytes RecordStart(std::int32_t id, const Bytes& rest) {
    // The id goes into a single byte, so it must stay below 256; the zeros complete it as a
    // little-endian int32, and sid is 1. These eight bytes put the name's length prefix at offset
    // 8 of the record, which the fault cases below count on.
    Bytes bytes = {static_cast<std::uint8_t>(id), 0, 0, 0, 1, 0, 0, 0};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Compares field by field, so a failure names the field that differs.
void ExpectSame(const Config::ShopDef& actual, const Config::ShopDef& expected) {
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.sid, expected.sid);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.price, expected.price);
    EXPECT_EQ(actual.toyNum, expected.toyNum);
    EXPECT_EQ(actual.bgpic, expected.bgpic);
    EXPECT_EQ(actual.spic, expected.spic);
}

// The ids are out of numeric order, so a table sorted by id would fail. The names cover empty,
// multi-byte and long text.
TEST(ShopTableLoad, RoundTripsEveryFieldInFileOrder) {
    const std::vector<Config::ShopDef> items = {MakeItem(30, "橘猫"), MakeItem(10, ""),
                                                MakeItem(20, std::string(200, 'n')),
                                                MakeItem(40, "雪夜暖炉 · winter")};
    const Bytes bytes = ShopBytes(items);
    // The 200-byte name takes a two-byte prefix.
    const std::size_t third = ShopBytes({items[0], items[1]}).size();
    // The prefix follows the 8 bytes of id and sid. The low seven bits of 200 are 0x48, and the
    // continuation bit makes that 0xC8; the remaining 200 >> 7 = 1 goes into the second byte.
    EXPECT_EQ(bytes[third + 8], 0xC8);
    EXPECT_EQ(bytes[third + 9], 0x01);

    Config::ShopDefManager table;
    table.LoadFromBytes(bytes);
    ASSERT_EQ(table.Data().size(), items.size());
    std::size_t i = 0;
    for (const auto& [id, item] : table.Data()) {
        EXPECT_EQ(id, items[i].id);
        ExpectSame(*item, items[i++]);
    }
    EXPECT_EQ(table.GetDataByID(50), nullptr);
    EXPECT_TRUE(table.HasReady());
}

TEST(ShopTableLoad, SmallestRecordIs23BytesAndAnEmptyFileIsAnEmptyTable) {
    Config::ShopDefManager table;
    table.LoadFromBytes({});
    EXPECT_TRUE(table.HasReady());
    EXPECT_TRUE(table.Data().empty());

    Config::ShopDef bare;
    bare.id = 9;
    const Bytes bytes = ShopBytes({bare});
    // Five int32 fields take 20 bytes, and three empty strings take one length byte each, which
    // makes 23.
    EXPECT_EQ(bytes.size(), Config::ShopDef::kMinRecordSize);
    table.LoadFromBytes(bytes);
    ExpectSame(*table.GetDataByID(9), bare);
}

TEST(ShopTableLoad, MalformedTextBecomesReplacementCharacters) {
    // "a", a stray continuation byte, "b", a cut-off three-byte sequence.
    const Bytes bytes =
        RecordStart(1, {5, 'a', 0x80, 'b', 0xE6, 0xA9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Config::ShopDefManager table;
    table.LoadFromBytes(bytes);
    // The prefix counts five raw bytes. The two bytes of the cut-off sequence become one
    // replacement character together, not one each.
    EXPECT_EQ(table.GetDataByID(1)->name, "a\uFFFDb\uFFFD");
    // The field after the name still reads correctly: the reader moves on by the raw length, not
    // by the length of the repaired text.
    EXPECT_EQ(table.GetDataByID(1)->type, 2);
}

struct FaultCase {
    const char* name;
    Bytes bytes;
    std::size_t faultAt;
    const char* reason;
    std::size_t recordsKept;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopTableFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ShopTableFault, NamesTableAndOffsetAndKeepsEarlierRecords) {
    const FaultCase& c = GetParam();
    Config::ShopDefManager table;
    try {
        table.LoadFromBytes(c.bytes);
        FAIL() << "the load should fail";
    } catch (const Config::TableError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.Offset(), c.faultAt) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("ShopDef: at byte " + std::to_string(c.faultAt) + ": "), std::string::npos)
            << message;
    }
    EXPECT_FALSE(table.HasReady());
    // Records completed before the fault stay in the table, and the faulty one adds nothing.
    EXPECT_EQ(table.Data().size(), c.recordsKept);
}

const Bytes kOneItem = ShopBytes({MakeItem(1)});
// Must stay below kOneItem, since objects at namespace scope in one file are initialized in the
// order they are defined.
const std::size_t kNext = kOneItem.size();  // where a second record starts

// A bad string is reported at its prefix, 8 bytes into the record. Each prefix byte carries seven
// bits, lowest first, so four full bytes and 0x0F set all 32 bits, which is -1, and a final 0x08
// sets only bit 31, the smallest int32. A fifth byte of 0x7F has bits beyond the 32nd.
// StringCutShort counts the prefix itself: 1 + 10 = 11 bytes needed, 1 + 3 = 4 left.
// IntegerCutShort ends inside sid, which starts at 4. Cases without kOneItem in front keep no
// record.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopTableFault,
    ::testing::Values(
        FaultCase{"PrefixLongerThanFiveBytes",
                  Concat(kOneItem, RecordStart(2, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01})), kNext + 8,
                  "longer than five bytes", 1},
        FaultCase{"NegativeLength", Concat(kOneItem, RecordStart(2, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F})),
                  kNext + 8, "negative string length -1", 1},
        FaultCase{"SmallestNegativeLength", RecordStart(2, {0x80, 0x80, 0x80, 0x80, 0x08}), 8,
                  "negative string length -2147483648", 0},
        FaultCase{"PrefixBeyond32Bits", RecordStart(2, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 8,
                  "more than 32 bits", 0},
        FaultCase{"PrefixCutShort", Concat(kOneItem, RecordStart(2, {0x80})), kNext + 8, "cut short", 1},
        FaultCase{"StringCutShort", Concat(kOneItem, RecordStart(2, {10, 'a', 'b', 'c'})), kNext + 8,
                  "string needs 11 bytes, 4 left", 1},
        FaultCase{"IntegerCutShort", Concat(kOneItem, {7, 0, 0, 0, 1, 0}), kNext + 4,
                  "int32 needs 4 bytes, 2 left", 1},
        FaultCase{"DuplicateId", ShopBytes({MakeItem(1), MakeItem(2), MakeItem(1, "again")}),
                  ShopBytes({MakeItem(1), MakeItem(2)}).size(), "duplicate id 1", 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ShopTableFaultDetail, DuplicateIdKeepsTheFirstRecord) {
    Config::ShopDefManager table;
    EXPECT_THROW(table.LoadFromBytes(ShopBytes({MakeItem(1, "first"), MakeItem(1, "second")})),
                 Config::TableError);
    // The second record is read with a different name, so this tells a kept record from one that
    // was overwritten, which the count of records alone cannot.
    EXPECT_EQ(table.GetDataByID(1)->name, "first");
}

}  // namespace
}  // namespace config_test
