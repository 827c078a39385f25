/*
 * Fronts the ad network for the game: these calls find the host component that does the work and
 * hand it the request, listeners moved along with it. Loading goes through the loader's remembered
 * host. Showing and destroying start from a weak banner handle, so there the ad itself names its
 * host.
 */
#include "engine/sdk/ad_network.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::sdk {

AdNetworkHost& AdLoader::Host() {
    // When the remembered host is gone, the running engine's host is taken and remembered instead.
    // With no engine running, Acquire throws AdNetworkError.
    if (AdNetworkHost* host = m_host.Get()) return *host;
    AdNetworkHost& host = AdNetworkHost::Acquire();
    m_host.Reset(&host);
    return host;
}

void AdLoader::LoadBanner(const AdRequest& request, std::shared_ptr<BannerRequestListener> listener) {
    Host().LoadBanner(request, std::move(listener));
}

void AdLoader::LoadRewardedVideo(const AdRequest& request,
                                 std::shared_ptr<RewardedVideoRequestListener> listener) {
    Host().LoadRewardedVideo(request, std::move(listener));
}

void AdNetwork::Initialize(InitCallback callback) {
    AdNetworkHost::Acquire().Initialize(std::move(callback));
}

std::unique_ptr<AdLoader> AdNetwork::CreateLoader() {
    return std::make_unique<AdLoader>(AdNetworkHost::Acquire());
}

void AdNetwork::RequestPermissionsIfNecessary() {}

void AdManager::ShowBanner(const HostActivity& activity, const BannerHandle& banner,
                           std::shared_ptr<BannerInteractionListener> interaction,
                           std::shared_ptr<DislikeListener> dislike) {
    std::shared_ptr<BannerAd> ad = banner.ad.lock();
    AdNetworkHost* host = ad ? ad->Host() : nullptr;
    if (!host) {
        Log::Warning("ad network: asked to show a banner that no longer exists");
        return;
    }
    host->ShowBanner(activity, ad, std::move(interaction), std::move(dislike));
}

void AdManager::DestroyBanner(const BannerHandle& banner) {
    std::shared_ptr<BannerAd> ad = banner.ad.lock();
    if (!ad) return;
    // The host's path also takes a shown card off the screen; without a host the ad is just
    // disposed.
    if (AdNetworkHost* host = ad->Host())
        host->DestroyBanner(ad);
    else
        ad->Dispose();
}

}  // namespace engine::sdk
