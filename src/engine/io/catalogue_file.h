#pragma once
// The catalogues of the data folder (resources/texts/<language>.po) put to use.

#include <string_view>

#include "engine/core/catalogue.h"

namespace engine {

// The catalogue of `language`; empty, with the fault logged, when it is missing or malformed
// (the build checks every catalogue it ships, so only a damaged data folder gets here).
Catalogue ReadCatalogue(std::string_view language);

}  // namespace engine
