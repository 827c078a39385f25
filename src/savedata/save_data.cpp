/*
 * Derives a box's storage key from its runtime type: the mangled name is demangled through the C++
 * ABI and each "::" becomes a dot.
 */
#include "savedata/save_data.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace Utils {

std::string DataCodeOf(const ISaveData& box) {
    const char* mangled = typeid(box).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails the mangled name serves as the key. The view points into the demangled
    // buffer, which lives until the function returns.
    const std::string_view name = status == 0 && demangled ? demangled.get() : mangled;
    std::string code;
    code.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A single colon is copied unchanged; of a pair, the second is skipped, so
        // "game::PlayerBox" becomes "game.PlayerBox".
        const bool scope = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
        code += scope ? '.' : name[i];
        if (scope) ++i;
    }
    return code;
}

}  // namespace Utils
