#pragma once
// A loaded banner of the ad network. It is put on screen through AdManager::ShowBanner with
// its handle; showing does not use it up. With a carousel interval it cycles its creative
// while on screen.

#include <memory>

#include "engine/sdk/ad_base.h"

namespace engine::sdk {

class BannerAd;

// Names a banner for the ad manager; empty once the banner is freed.
struct BannerHandle {
    std::weak_ptr<BannerAd> ad;
};

class BannerAd final : public AdBase {
public:
    // Made by the network when a banner request is filled.
    BannerAd(AdNetworkHost& host, AdRequest request, std::size_t creative);

    // 0 keeps one creative.
    void SetCarouselInterval(int milliseconds);
    int CarouselInterval() const { return m_carouselMs; }
    BannerHandle Handle();

private:
    friend class AdNetworkHost;
    friend class BannerView;
    void NextCreative() { m_creative = (m_creative + 1) % AdCatalogue().size(); }

    int m_carouselMs = 0;
};

}  // namespace engine::sdk
