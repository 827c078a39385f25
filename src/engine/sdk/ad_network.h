#pragma once
// The in-process ad network, as the game's ad controller calls it: initialise, make a loader,
// request banners and rewarded videos, show and destroy banners through the ad manager.
// Answers come after the host's latency, filled or failed by its rates (see
// ad_network_host.h), always on the main loop. Main thread only; it knows nothing of the game.

#include <memory>

#include "engine/core/live.h"
#include "engine/sdk/ad_listener_interfaces.h"
#include "engine/sdk/ad_network_host.h"
#include "engine/sdk/ad_types.h"
#include "engine/sdk/banner_ad.h"
#include "engine/sdk/host_activity.h"
#include "engine/sdk/rewarded_video_ad.h"

namespace engine::sdk {

// Sends requests to the network of the scene it was made in (or of the running engine, once
// that scene's host is gone).
class AdLoader {
public:
    explicit AdLoader(AdNetworkHost& host) : m_host(&host) {}

    void LoadBanner(const AdRequest& request, std::shared_ptr<BannerRequestListener> listener);
    void LoadRewardedVideo(const AdRequest& request, std::shared_ptr<RewardedVideoRequestListener> listener);

private:
    AdNetworkHost& Host();
    Ref<AdNetworkHost> m_host;
};

namespace AdNetwork {
// Answers `callback(true, message)` after the host's init latency. Requests need not wait for it.
void Initialize(InitCallback callback);
std::unique_ptr<AdLoader> CreateLoader();
// The desktop grants everything the network needs, so there is never anything to ask for.
void RequestPermissionsIfNecessary();
}  // namespace AdNetwork

namespace AdManager {
// Shows the banner as a card at the bottom of the activity's canvas (again, if already shown):
// shown, then render succeeded; render failed when the banner is disposed or the activity
// is not this network's scene. An expired handle only logs a warning.
void ShowBanner(const HostActivity& activity, const BannerHandle& banner,
                std::shared_ptr<BannerInteractionListener> interaction,
                std::shared_ptr<DislikeListener> dislike);
// Takes the banner off screen (removed, if it was shown) and disposes it.
void DestroyBanner(const BannerHandle& banner);
}  // namespace AdManager

}  // namespace engine::sdk
