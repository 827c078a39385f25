#pragma once
// A data asset of two authored constants, read from a JSON resource such as
// {"test1":1,"test2":2}. Nothing in the game depends on it; it keeps no global state.

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Profile {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConstantsProfile {
public:
    std::int32_t test1 = 0;
    std::int32_t test2 = 0;

    // `resourcePath` is a built-in resource path without extension, e.g. "profile/ConstantsProfile".
    // Throws AssetError naming the resource and the key when it is missing or malformed.
    static ConstantsProfile Load(std::string_view resourcePath);
};

}  // namespace Profile
