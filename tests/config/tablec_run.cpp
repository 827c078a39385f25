/*
 * Forwards the arguments to RunTool for tablec and returns its result unchanged.
 */
#include "config/tablec_run.h"

namespace config_test {

RunResult RunTablec(const std::vector<std::string>& args) {
    return testing_support::RunTool("tablec", args);
}

}  // namespace config_test
