/*
 * Converts the resource index between its JSON text and lists of names, in both directions.
 * Composing checks the names as it joins them, so that splitting at "|" gives back the same names
 * and no name has two owners. Parsing checks only the JSON shape and leaves duplicates to its
 * caller.
 */
#include "resources/resource_index.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "resources/resource_error.h"

namespace Utils {

std::vector<ResourceListMember> ParseResourceList(std::string_view text, std::string_view source) {
    const std::string where(source);
    // The ordered type keeps the members in file order. With exceptions turned off, bad text
    // yields a discarded value, which the next check turns into a ResourceError.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ResourceError(where + ": the resource index is not valid JSON");
    if (!doc.is_object()) throw ResourceError(where + ": the resource index must be a JSON object");
    std::vector<ResourceListMember> members;
    for (const auto& [bundle, value] : doc.items()) {
        if (!value.is_string()) throw ResourceError(where + ": member '" + bundle + "' must be a string");
        ResourceListMember member{bundle, {}};
        const std::string list = value.get<std::string>();
        std::size_t start = 0;
        // "a.mp3||b.xml" gives "a.mp3", "" and "b.xml", and an empty string gives one empty piece.
        for (;;) {
            const std::size_t bar = list.find('|', start);
            // For the last piece `bar` is npos, so the count is larger than what remains and
            // substr stops at the end of the text.
            member.resources.push_back(list.substr(start, bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        members.push_back(std::move(member));
    }
    return members;
}

std::string ComposeResourceList(const std::vector<engine::BundleBuild>& bundles) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // Maps each full name to the bundle that holds it, across all bundles, because the index is
    // read back into a lookup by name alone.
    std::map<std::string, std::string> owner;
    for (const engine::BundleBuild& bundle : bundles) {
        if (bundle.name == kResourceListName)
            throw ResourceError("bundle '" + bundle.name + "': the name is taken by the resource index");
        std::string joined;
        for (const engine::PackedAsset& asset : bundle.assets) {
            const std::string& name = asset.name;
            if (name.find('|') != std::string::npos)
                throw ResourceError(bundle.name + "/" + name + ": a resource name may not hold '|'");
            if (std::count(name.begin(), name.end(), '.') != 1)
                throw ResourceError(bundle.name + "/" + name +
                                    ": a resource name needs exactly one dot before its suffix");
            // A failed emplace leaves the first owner in place, which is how the error can name
            // it. A name repeated within one bundle is caught as well.
            if (auto [it, fresh] = owner.emplace(name, bundle.name); !fresh)
                throw ResourceError(bundle.name + "/" + name + ": the name stands in bundle '" + it->second +
                                    "' too");
            joined += (joined.empty() ? "" : "|") + name;
        }
        // A bundle without assets is left out: its empty string would be read back as one resource
        // with an empty name, and a second such bundle would then count as a duplicate.
        if (!bundle.assets.empty()) doc[bundle.name] = joined;
    }
    return doc.dump(2);
}

void WriteResourceListBundle(const std::vector<engine::BundleBuild>& bundles,
                             const std::filesystem::path& outDir) {
    engine::WriteBundleFile(outDir / kResourceListName,
                            {engine::PackedText(kResourceListName, ComposeResourceList(bundles))});
}

}  // namespace Utils
