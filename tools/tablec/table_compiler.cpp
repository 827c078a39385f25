/*
 * Compiles both sources into records, or into nothing if either has a fault. Each source passes
 * through reading, splitting into a sheet, conversion to records and the limit checks, and the
 * shared diagnostics collect the faults of all stages. Only CompileTables decides whether the
 * result counts.
 */
#include "table_compiler.h"

#include <fstream>
#include <sstream>

#include "columns.h"
#include "config/table_limits.h"
#include "csv_sheet.h"
#include "sheet_records.h"

namespace tablec {
namespace {

// An empty file gives an empty string, not an absent result, and is later reported as having no
// header line.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// The game's limits, each fault reported on its source line (the header line for the table as
// a whole).
template <class Record, class Check>
void CheckLimits(const std::vector<SourceRecord<Record>>& sources, std::string_view file, int headerLine,
                 Check check, Diagnostics& diagnostics) {
    std::vector<const Record*> records;
    records.reserve(sources.size());
    // Pointers are added in source order, so an index in a fault also finds the source line.
    for (const auto& source : sources) records.push_back(&source.record);
    const auto lineName = [&](std::size_t index) { return "line " + std::to_string(sources[index].line); };
    for (const Config::LimitFault& fault : check(records, lineName))
        diagnostics.Report(file, fault.record ? sources[*fault.record].line : headerLine, fault.reason);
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
    // An empty list is enough here: the header fault is already in `diagnostics`, so CompileTables
    // rejects the result.
    if (!sources) return {};
    // Runs on the rows that converted, even if others were left out, so both sorts of fault show
    // in one run.
    CheckLimits(*sources, file, sheet.headerLine, check, diagnostics);
    std::vector<Record> records;
    records.reserve(sources->size());
    for (const auto& source : *sources) records.push_back(source.record);
    return records;
}

}  // namespace

std::optional<CompiledTables> CompileTables(const std::filesystem::path& levelsCsv,
                                            const std::filesystem::path& shopCsv, Diagnostics& diagnostics) {
    // Braces evaluate from left to right, so level faults come before shop faults. The shop is
    // compiled even when the levels have failed.
    CompiledTables tables{CompileSource(levelsCsv, LevelColumns(), Config::CheckLevelLimits, diagnostics),
                          CompileSource(shopCsv, ShopColumns(), Config::CheckShopLimits, diagnostics)};
    if (!diagnostics.Empty()) return std::nullopt;
    return tables;
}

}  // namespace tablec
