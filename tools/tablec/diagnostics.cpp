/*
 * Appends faults to a list as they are found and later joins them into one text for printing.
 */
#include "diagnostics.h"

namespace tablec {

void Diagnostics::Report(std::string_view file, int line, std::string reason) {
    m_faults.push_back({std::string(file), line, std::move(reason)});
}

std::string Diagnostics::Format() const {
    std::string text;
    for (const Fault& fault : m_faults)
        text += fault.file + ":" + std::to_string(fault.line) + ": " + fault.reason + "\n";
    return text;
}

}  // namespace tablec
