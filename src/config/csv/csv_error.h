#pragma once
// The one failure of reading a CSV table: names the file and, for a fault inside it, the line
// (from 1) and the column (from 1, with its name when known). Carries no recovery logic.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Utils {

struct CsvPlace {
    std::size_t line;
    std::size_t column;      // 0 when the fault is of the line as a whole
    std::string columnName;  // empty when unknown
};

class CsvError : public std::runtime_error {
public:
    // A fault at a place inside the file.
    CsvError(std::string file, CsvPlace place, std::string_view reason);
    // A fault of the file as a whole (missing, unreadable).
    CsvError(std::string file, std::string_view reason);

    const std::string& File() const { return m_file; }
    const std::optional<CsvPlace>& Place() const { return m_place; }

private:
    std::string m_file;
    std::optional<CsvPlace> m_place;
};

}  // namespace Utils
