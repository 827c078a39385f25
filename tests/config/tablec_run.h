#pragma once
// Runs the built tablec program and captures its exit code and output, for tests of the table
// compiler as the build uses it.

#include <string>
#include <vector>

namespace config_test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult RunTablec(const std::vector<std::string>& args);

}  // namespace config_test
