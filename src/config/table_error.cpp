/*
 * Builds the exception text from table, offset and reason. The base class is initialised before
 * the members, so the text is made before table is moved away.
 */
#include "config/table_error.h"

namespace Config {

TableError::TableError(std::string table, std::size_t offset, std::string_view reason)
    : std::runtime_error(table + ": at byte " + std::to_string(offset) + ": " + std::string(reason)),
      m_table(std::move(table)),
      m_offset(offset) {}

TableError::TableError(std::string table, std::string_view reason)
    : std::runtime_error(table + ": " + std::string(reason)), m_table(std::move(table)) {}

}  // namespace Config
