#include "table_compiler.h"

#include <fstream>
#include <sstream>

#include "columns.h"
#include "csv_sheet.h"
#include "level_rules.h"
#include "sheet_records.h"
#include "shop_rules.h"

namespace tablec {
namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// The records of one source; its faults go to `diagnostics`.
template <class Record, class Check>
std::vector<Record> CompileSource(const std::filesystem::path& path, std::span<const Column<Record>> columns,
                                  Check check, Diagnostics& diagnostics) {
    const std::string file = path.string();
    const auto text = ReadText(path);
    if (!text) {
        diagnostics.Report(file, 0, "cannot read the file");
        return {};
    }
    const CsvSheet sheet = ReadCsvSheet(*text, file, diagnostics);
    const auto sources = ReadRecords(sheet, columns, file, diagnostics);
    if (!sources) return {};
    check(*sources, file, sheet.headerLine, diagnostics);
    std::vector<Record> records;
    records.reserve(sources->size());
    for (const auto& source : *sources) records.push_back(source.record);
    return records;
}

}  // namespace

std::optional<CompiledTables> CompileTables(const std::filesystem::path& levelsCsv,
                                            const std::filesystem::path& shopCsv, Diagnostics& diagnostics) {
    CompiledTables tables{CompileSource(levelsCsv, LevelColumns(), CheckLevels, diagnostics),
                          CompileSource(shopCsv, ShopColumns(), CheckShop, diagnostics)};
    if (!diagnostics.Empty()) return std::nullopt;
    return tables;
}

}  // namespace tablec
