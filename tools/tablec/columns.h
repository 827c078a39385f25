#pragma once
// The columns of each table source, in file order, bound to the record fields they fill.
// The same lists drive reading the sources, dumping binaries back to text and writing
// LevelData.csv, so a column is named in one place only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "config/level_def.h"
#include "config/shop_def.h"

namespace tablec {

template <class Record>
struct Column {
    std::string_view name;
    std::variant<std::int32_t Record::*, std::string Record::*> field;
    std::string_view description;
    bool optional = false;  // a source may leave it out; its records then keep the default
};

std::span<const Column<Config::LevelDef>> LevelColumns();
// The columns that LevelDef's records hold: all but the last, which goes to LevelFair.
constexpr std::size_t kLevelDefColumns = 13;
std::span<const Column<Config::LevelDef>> LevelDefColumns();
std::span<const Column<Config::ShopDef>> ShopColumns();

// A record field as CSV text.
template <class Record>
std::string FieldText(const Record& record, const Column<Record>& column) {
    if (const auto* number = std::get_if<std::int32_t Record::*>(&column.field))
        return std::to_string(record.**number);
    return record.*std::get<std::string Record::*>(column.field);
}

}  // namespace tablec
