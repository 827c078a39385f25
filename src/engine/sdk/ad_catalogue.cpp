/*
 * Hands out one fixed, shared list of advertisements.
 */
#include "engine/sdk/ad_catalogue.h"

namespace engine::sdk {

const std::vector<AdCreative>& AdCatalogue() {
    // Built on the first call; references to it last until exit.
    static const std::vector<AdCreative> catalogue{
        {"ad.farm.name", "ad.farm.title"},
        {"ad.blocks.name", "ad.blocks.title"},
        {"ad.travel.name", "ad.travel.title"},
        {"ad.kitchen.name", "ad.kitchen.title"},
    };
    return catalogue;
}

}  // namespace engine::sdk
