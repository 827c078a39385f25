/*
 * Maps header names to columns first, then fills one record per row through that map, so a source
 * may list its columns in any order. Both stages carry on after a fault, so that one run reports
 * as many as it can. The result is absent only for a faulty header. A present result may still
 * lack rows, so callers must look at the diagnostics too.
 */
#pragma once
// Turns a CSV sheet into records through a column list: the header must name every column
// exactly once and nothing else; every row must have one field per column; numbers are decimal
// int32; text must be UTF-8. Faulty rows are reported and left out; a faulty header gives no
// records at all (absent). Checks no game rule.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "columns.h"
#include "config/utf8.h"
#include "csv_sheet.h"
#include "diagnostics.h"
#include "engine/core/text.h"

namespace tablec {

// Keeps the source line beside the record, so that rules checked later can still point at it.
template <class Record>
struct SourceRecord {
    int line = 0;
    Record record;
};

template <class Record>
std::optional<std::vector<SourceRecord<Record>>> ReadRecords(const CsvSheet& sheet,
                                                             std::span<const Column<Record>> columns,
                                                             std::string_view file,
                                                             Diagnostics& diagnostics) {
    if (sheet.headerLine == 0) {
        diagnostics.Report(file, 1, "no header line");
        return std::nullopt;
    }
    // Which column each header field fills.
    std::vector<const Column<Record>*> fills;
    // Cleared instead of returning at once, so that all header faults are reported together.
    bool headerOk = true;
    for (const std::string& name : sheet.header) {
        const Column<Record>* match = nullptr;
        for (const auto& column : columns)
            if (column.name == name) match = &column;
        if (!match) {
            diagnostics.Report(file, sheet.headerLine, "unknown column '" + name + "'");
            headerOk = false;
        } else if (std::find(fills.begin(), fills.end(), match) != fills.end()) {
            diagnostics.Report(file, sheet.headerLine, "column '" + name + "' appears twice");
            headerOk = false;
        }
        // Pushed even when null or repeated, to keep `fills` in step with the header. The check of
        // `headerOk` below returns before a null entry could be used.
        fills.push_back(match);
    }
    for (const auto& column : columns) {
        // Columns are compared by address, which works because every pointer in `fills` points
        // into the same span.
        if (!column.optional && std::find(fills.begin(), fills.end(), &column) == fills.end()) {
            diagnostics.Report(file, sheet.headerLine, "missing column '" + std::string(column.name) + "'");
            headerOk = false;
        }
    }
    if (!headerOk) return std::nullopt;

    std::vector<SourceRecord<Record>> records;
    for (const CsvRow& row : sheet.rows) {
        // This check keeps the index into `row.fields` below within range, as that loop runs over
        // the header's columns.
        if (row.fields.size() != fills.size()) {
            diagnostics.Report(file, row.line,
                               std::to_string(row.fields.size()) + " fields, the header has " +
                                   std::to_string(fills.size()));
            continue;
        }
        // The empty braces give the record its default values, which an optional column missing
        // from the header then keeps.
        SourceRecord<Record> source{row.line, {}};
        bool rowOk = true;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            const std::string& text = row.fields[i];
            const std::string name(fills[i]->name);
            // The field's type picks the reader. With a header that begins price,id, a row that
            // begins 50,7 sets price to 50 and id to 7.
            if (const auto* number = std::get_if<std::int32_t Record::*>(&fills[i]->field)) {
                if (const auto value = engine::ParseInt<std::int32_t>(text)) {
                    source.record.** number = *value;
                } else {
                    diagnostics.Report(file, row.line,
                                       name + ": '" + text + "' is not a 32-bit whole number");
                    rowOk = false;
                }
            } else if (!Config::IsValidUtf8(text)) {
                diagnostics.Report(file, row.line, name + ": not UTF-8 text (save the file as UTF-8)");
                rowOk = false;
            } else {
                source.record.*std::get<std::string Record::*>(fills[i]->field) = text;
            }
        }
        // One bad field drops the whole row, but only after its other fields have been checked and
        // reported.
        if (rowOk) records.push_back(std::move(source));
    }
    return records;
}

}  // namespace tablec
