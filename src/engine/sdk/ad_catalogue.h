#pragma once
// The made-up advertisements the in-process ad network hands out: an app name and a title
// line each, as catalogue keys. Only the network's own classes read it.

#include <string>
#include <vector>

namespace engine::sdk {

struct AdCreative {
    std::string appName;  // catalogue keys
    std::string title;
};

// Never empty.
const std::vector<AdCreative>& AdCatalogue();

}  // namespace engine::sdk
