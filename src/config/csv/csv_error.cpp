/*
 * Builds the message text of a CSV failure and keeps its file and place for callers to query.
 */
#include "config/csv/csv_error.h"

namespace Utils {
namespace {
std::string Describe(const std::string& file, const CsvPlace& place, std::string_view reason) {
    std::string text = file + " line " + std::to_string(place.line);
    if (place.column > 0) {
        text += ", column " + std::to_string(place.column);
        if (!place.columnName.empty()) text += " (" + place.columnName + ")";
    } else if (!place.columnName.empty()) {
        text += ", column " + place.columnName;
    }
    return text + ": " + std::string(reason);
}
}  // namespace

// The base class is initialised first, so Describe reads the arguments before they are moved into
// the members.
CsvError::CsvError(std::string file, CsvPlace place, std::string_view reason)
    : std::runtime_error(Describe(file, place, reason)), m_file(std::move(file)), m_place(std::move(place)) {}

CsvError::CsvError(std::string file, std::string_view reason)
    : std::runtime_error(file + ": " + std::string(reason)), m_file(std::move(file)) {}

}  // namespace Utils
