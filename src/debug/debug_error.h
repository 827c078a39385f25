#pragma once
// Failures of the debug tools: a save-test record that cannot be read, a log window whose
// prefab is missing or malformed. Each message names the record, field or file.

#include <stdexcept>

namespace Debug {

class SaveTestRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LogWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Debug
