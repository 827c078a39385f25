#pragma once
// Runs one of the built command-line tools (build/tools/<name>) and captures its exit code and
// output, for tests of the tools as the build uses them.

#include <string>
#include <vector>

namespace testing_support {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Exit code -1 and a message in `err` when the tool is not built or did not exit normally.
ToolResult RunTool(const std::string& name, const std::vector<std::string>& args);

}  // namespace testing_support
