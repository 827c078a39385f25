#pragma once
// The resource index: the text asset "resourcelist" of the bundle "resourcelist", one JSON
// object whose members map each bundle name to the full names of its resources joined by "|"
// (a full name is the asset's name, a dot and its kind's suffix). Read here for the resource
// manager, and composed here for the packer, which must only write an index the manager reads.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/bundle_packer.h"

namespace Utils {

inline constexpr const char* kResourceListName = "resourcelist";

struct ResourceListMember {
    std::string bundle;
    std::vector<std::string> resources;  // every piece between separators, also empty ones
};

// Members in file order. ResourceError when the text is not a JSON object of strings.
std::vector<ResourceListMember> ParseResourceList(std::string_view text, std::string_view source);

// ResourceError naming the asset when a name holds "|", has not exactly one dot, or stands in
// two bundles, or when a bundle is named "resourcelist".
std::string ComposeResourceList(const std::vector<engine::BundleBuild>& bundles);
// Writes the bundle "resourcelist" holding the index of `bundles` into `outDir`.
void WriteResourceListBundle(const std::vector<engine::BundleBuild>& bundles,
                             const std::filesystem::path& outDir);

}  // namespace Utils
