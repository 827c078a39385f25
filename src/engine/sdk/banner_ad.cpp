/*
 * Builds the banner on the shared ad base and hands out weak handles, so holding a handle does not
 * keep the banner alive.
 */
#include "engine/sdk/banner_ad.h"

#include <algorithm>

namespace engine::sdk {

BannerAd::BannerAd(AdNetworkHost& host, AdRequest request, std::size_t creative)
    : AdBase(host, std::move(request), creative) {}

void BannerAd::SetCarouselInterval(int milliseconds) {
    m_carouselMs = std::max(0, milliseconds);
}

BannerHandle BannerAd::Handle() {
    return {std::static_pointer_cast<BannerAd>(shared_from_this())};
}

}  // namespace engine::sdk
