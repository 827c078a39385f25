/*
 * Runs a built tool through the shell with its two output streams redirected to temporary files,
 * then reads those files back into the result and deletes them.
 */
#include "support/run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

// Arguments are our own temporary paths and flags; quoted so the shell passes them as they are.
std::string Quoted(const std::string& arg) {
    // A single quote inside the argument closes the quoting, adds an escaped quote and reopens it:
    // it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAndRemove(const std::filesystem::path& file) {
    std::ostringstream text;
    {
        // The inner scope closes the file before it is removed.
        std::ifstream in(file, std::ios::binary);
        text << in.rdbuf();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return text.str();
}

}  // namespace

ToolResult RunTool(const std::string& name, const std::vector<std::string>& args) {
    // The process id separates test programs running side by side, and the atomic counter
    // separates calls within one of them.
    static std::atomic<int> counter{0};
    const std::string program = std::string(MEOWSUM_BUILD_DIR) + "/tools/" + name;
    if (!std::filesystem::exists(program))
        return {-1, "", program + " is not built: build the " + name + " target first"};
    const std::string base =
        (std::filesystem::temp_directory_path() /
         ("meowsum-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
            .string();
    std::string command = Quoted(program);
    for (const auto& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(base + ".out") + " 2>" + Quoted(base + ".err");
    const int status = std::system(command.c_str());
    ToolResult result;
    // The status from `system` is encoded, so the exit code has to be unpacked from it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAndRemove(base + ".out");
    result.err = ReadAndRemove(base + ".err");
    return result;
}

}  // namespace testing_support
