#pragma once
// The one failure of table loading: names the table and, for a fault inside the file, the byte
// offset where reading stopped. Carries no recovery logic; callers decide.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Config {

class TableError : public std::runtime_error {
public:
    // A fault inside the table's bytes, at `offset`.
    TableError(std::string table, std::size_t offset, std::string_view reason);
    // A fault of the table as a whole (a resource that is not there).
    TableError(std::string table, std::string_view reason);

    const std::string& Table() const { return m_table; }
    std::optional<std::size_t> Offset() const { return m_offset; }

private:
    std::string m_table;
    std::optional<std::size_t> m_offset;
};

}  // namespace Config
