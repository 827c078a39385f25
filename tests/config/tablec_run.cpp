#include "config/tablec_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "config/table_fixture.h"

namespace config_test {
namespace {

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

RunResult RunTablec(const std::vector<std::string>& args) {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() /
                      ("meowsum-tablec-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string program = std::string(MEOWSUM_BUILD_DIR) + "/tools/tablec";
    if (!std::filesystem::exists(program))
        return {-1, "", program + " is not built: build the tablec target first"};
    std::string command = Quoted(program);
    for (const auto& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(base.string() + ".out") + " 2>" + Quoted(base.string() + ".err");

    RunResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(base.string() + ".out");
    result.err = ReadFile(base.string() + ".err");
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    return result;
}

}  // namespace config_test
