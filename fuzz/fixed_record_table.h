#pragma once
// The checks shared by the fuzz targets of tables with fixed-size records: a load either
// succeeds with one record per kRecordSize bytes or fails with a TableError at an offset inside
// the input, and every record it kept is found again by its id.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/table_error.h"

template <class Table, class Record>
const Table& LoadFixedRecordTable(Table& table, const std::uint8_t* data, std::size_t size) {
    bool loaded = false;
    try {
        table.LoadFromBytes({data, size});
        loaded = true;
    } catch (const Config::TableError& error) {
        if (!error.Offset() || *error.Offset() > size) std::abort();
    }
    if (table.HasReady() != loaded) std::abort();
    if (loaded && table.Data().size() * Record::kRecordSize != size) std::abort();
    for (const auto& [id, record] : table.Data())
        if (table.GetDataByID(id) != record || record->id != id) std::abort();
    return table;
}
