#pragma once
// The main of every build tool: runs the tool on its arguments (or one of its named commands)
// and turns what it throws into an exit status and one message on standard error, prefixed
// with the tool's name. A UsageError adds the usage text and exits 2; any other fault exits 1.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Arguments = std::vector<std::string>;
using Run = std::function<int(const Arguments&)>;

// A tool without commands: `run` gets every argument.
int RunTool(std::string_view tool, std::string_view usage, int argc, char** argv, const Run& run);

// A tool of commands (`tablec build ...`): the first argument names the command, which gets the
// rest; `help` and `--help` print the usage.
int RunCommands(std::string_view tool, std::string_view usage, int argc, char** argv,
                const std::vector<std::pair<std::string, Run>>& commands);

}  // namespace tools
