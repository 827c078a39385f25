#pragma once
// Runs the built tablec program and captures its exit code and output, for tests of the table
// compiler as the build uses it.

#include <string>
#include <vector>

#include "support/run_tool.h"

namespace config_test {

using RunResult = testing_support::ToolResult;

RunResult RunTablec(const std::vector<std::string>& args);

}  // namespace config_test
