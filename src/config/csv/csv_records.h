#pragma once
// Rows of a CSV table into records of type T, keyed by their row key as a 32-bit id in file
// order: every property T declares is set from the row's field of the same name. A row without
// such a field, a field that does not convert, or a key that is not a decimal integer fails
// the whole conversion with a CsvError naming file, line and column.

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "config/csv/csv_error.h"
#include "config/csv/csv_loader.h"
#include "config/csv/property_list.h"
#include "config/csv/reflect_util.h"
#include "engine/core/log.h"

namespace Utils {

template <class T>
using CsvRecordTable = tsl::ordered_map<std::int32_t, T>;

// `infoLog` writes each field and its property's name to the log as it is set.
template <class T>
CsvRecordTable<T> ConvertCsvTable(const CsvTable& table, std::string_view fileName, bool infoLog) {
    CsvRecordTable<T> records;
    const std::string file(fileName);
    for (const auto& [key, row] : table) {
        T record{};
        for (const auto& pi : PropertiesOf<T>()) {
            auto cell = row.fields.find(pi.Name());
            if (cell == row.fields.end())
                throw CsvError(file, {row.line, 0, pi.Name()},
                               "the row has no field for property " + pi.Name());
            if (infoLog) engine::Log::Info("data:" + cell->second.text + "p:" + pi.Name());
            try {
                ReflectUtil::PiSetValue(cell->second.text, pi, record);
            } catch (const ValueFormatError& e) {
                throw CsvError(file, {row.line, cell->second.column, pi.Name()}, e.what());
            }
        }
        std::int32_t id = 0;
        try {
            id = ReflectUtil::ParseInteger<std::int32_t>(key, "System.Int32");
        } catch (const ValueFormatError& e) {
            throw CsvError(file, {row.line, 1, {}}, std::string("the row key ") + e.what());
        }
        records.insert_or_assign(id, std::move(record));
    }
    return records;
}

}  // namespace Utils
