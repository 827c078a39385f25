/*
 * Turns the bytes of a binary table back into CSV text by loading them into a Config manager and
 * walking its Data() through a column list. DumpTable picks the manager and columns that belong to
 * a TableKind, and the two name lookups yield that kind or nullopt. Text reaches the stream only
 * after loading has ended, normally or with a TableError.
 */
#include "table_dump.h"

#include "columns.h"
#include "config/level_def_manager.h"
#include "config/shop_def_manager.h"
#include "config/table_error.h"
#include "csv_sheet.h"

namespace tablec {
namespace {

template <class Table, class Record>
void Dump(std::span<const std::uint8_t> bytes, std::span<const Column<Record>> columns, std::ostream& out) {
    auto line = [&](auto cell) {
        for (std::size_t i = 0; i < columns.size(); ++i) out << (i > 0 ? "," : "") << cell(columns[i]);
        out << '\n';
    };
    Table table;
    auto print = [&] {
        line([](const auto& column) { return std::string(column.name); });
        for (const auto& entry : table.Data()) {
            const auto& record = *entry.second;
            line([&](const auto& column) { return CsvField(FieldText(record, column)); });
        }
    };
    try {
        table.LoadFromBytes(bytes);
    } catch (const Config::TableError&) {
        // The table outlives the failed load, so the records it already holds can still be printed
        // before the caller gets the error.
        print();
        throw;
    }
    print();
}

}  // namespace

std::optional<TableKind> KindFromName(std::string_view name) {
    if (name == "level") return TableKind::Level;
    if (name == "shop") return TableKind::Shop;
    return std::nullopt;
}

// Matches anywhere in the name and minds case; a name holding both words counts as Level.
std::optional<TableKind> KindFromFileName(std::string_view fileName) {
    if (fileName.find("LevelDef") != std::string_view::npos) return TableKind::Level;
    if (fileName.find("ShopDef") != std::string_view::npos) return TableKind::Shop;
    return std::nullopt;
}

void DumpTable(TableKind kind, std::span<const std::uint8_t> bytes, std::ostream& out) {
    if (kind == TableKind::Level)
        Dump<Config::LevelDefManager>(bytes, LevelDefColumns(), out);
    else
        Dump<Config::ShopDefManager>(bytes, ShopColumns(), out);
}

}  // namespace tablec
