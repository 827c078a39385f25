/*
 * Wraps a tool's body in one try block, so a command reports trouble by throwing and its return
 * value becomes the exit status. RunCommands is RunTool with a body that looks up the command, so
 * an absent or unknown name ends as a usage fault.
 */
#include "tool_main.h"

#include <iostream>

namespace tools {
namespace {
constexpr int kFaults = 1;
constexpr int kUsage = 2;
}  // namespace

int RunTool(std::string_view tool, std::string_view usage, int argc, char** argv, const Run& run) {
    // UsageError is caught first because it is itself a std::exception; in the other order it
    // would exit 1 without the usage text.
    try {
        return run(Arguments(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << tool << ": " << error.what() << '\n' << usage;
        return kUsage;
    } catch (const std::exception& error) {
        std::cout.flush();  // what was written before the fault comes first
        // Some faults come as whole lines already.
        const std::string_view message = error.what();
        std::cerr << tool << ": " << message << (message.ends_with('\n') ? "" : "\n");
        return kFaults;
    }
}

int RunCommands(std::string_view tool, std::string_view usage, int argc, char** argv,
                const std::vector<std::pair<std::string, Run>>& commands) {
    return RunTool(tool, usage, argc, argv, [&](const Arguments& args) {
        if (args.empty()) throw UsageError("no command");
        if (args.front() == "--help" || args.front() == "help") {
            std::cout << usage;
            return 0;
        }
        const Arguments rest(args.begin() + 1, args.end());
        for (const auto& [name, run] : commands)
            if (name == args.front()) return run(rest);
        throw UsageError("unknown command " + args.front());
    });
}

}  // namespace tools
