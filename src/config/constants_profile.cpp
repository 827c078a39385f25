/*
 * Loads a JSON resource in stages, each with its own error: the text must exist, parse, be an
 * object and hold both keys as 32-bit whole numbers. The profile is returned only after both
 * values have been read, so a failure never yields a half-filled one.
 */
#include "config/constants_profile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/resources.h"

namespace Profile {
namespace {

[[noreturn]] void Fail(std::string_view resourcePath, std::string_view reason) {
    throw AssetError("ConstantsProfile '" + std::string(resourcePath) + "': " + std::string(reason));
}

std::int32_t ReadInt32(const nlohmann::json& asset, const char* key, std::string_view resourcePath) {
    const auto it = asset.find(key);
    if (it == asset.end()) Fail(resourcePath, std::string("missing \"") + key + "\"");
    // A value written as 1.0 is stored as floating point and is rejected here, although it is
    // whole.
    if (!it->is_number_integer()) Fail(resourcePath, std::string("\"") + key + "\" is not a whole number");
    // Unsigned values are compared as unsigned, so a huge one cannot turn negative and slip past
    // the upper bound; 3000000000 fails against 2147483647.
    const bool fits =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
            : it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) Fail(resourcePath, std::string("\"") + key + "\" does not fit in 32 bits");
    return static_cast<std::int32_t>(it->get<std::int64_t>());
}

}  // namespace

ConstantsProfile ConstantsProfile::Load(std::string_view resourcePath) {
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) Fail(resourcePath, "no such resource");
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into an AssetError.
    const nlohmann::json asset = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (asset.is_discarded()) Fail(resourcePath, "not valid JSON");
    // Without this check, find on an array would return end() and the error would blame a missing
    // key.
    if (!asset.is_object()) Fail(resourcePath, "not a JSON object");

    ConstantsProfile profile;
    profile.test1 = ReadInt32(asset, "test1", resourcePath);
    profile.test2 = ReadInt32(asset, "test2", resourcePath);
    return profile;
}

}  // namespace Profile
