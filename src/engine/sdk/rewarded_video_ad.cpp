/*
 * Holds a rewarded video's play state and lets it play once. Show moves it from Ready to Playing,
 * builds the overlay and queues the opening events; from there the view moves the state on to
 * Completed or Closed.
 */
#include "engine/sdk/rewarded_video_ad.h"

#include "engine/core/log.h"
#include "engine/sdk/ad_network_host.h"
#include "engine/sdk/rewarded_video_view.h"

namespace engine::sdk {

RewardedVideoAd::RewardedVideoAd(AdNetworkHost& host, AdRequest request, std::size_t creative)
    : AdBase(host, std::move(request), creative) {}

void RewardedVideoAd::SetInteractionListener(std::shared_ptr<RewardedVideoInteractionListener> listener) {
    // A disposed ad takes no new listener, so it does not hold on to one.
    if (!m_disposed) m_interaction = std::move(listener);
}

void RewardedVideoAd::Show() {
    AdNetworkHost* host = Host();
    if (!host || m_disposed) {
        Log::Warning("ad network: a disposed rewarded video cannot be shown");
        return;
    }
    if (m_state != PlayState::Ready) {
        // One play per ad: asking again is a playback error, not a second reward.
        if (m_interaction) host->PostFor(weak_from_this(), [l = m_interaction] { l->OnVideoError(); });
        return;
    }
    // Set before the overlay is built, because the view advances only while the state is Playing.
    m_state = PlayState::Playing;
    RewardedVideoView::Build(*host, std::static_pointer_cast<RewardedVideoAd>(shared_from_this()));
    if (m_interaction) host->PostFor(weak_from_this(), [l = m_interaction] { l->OnShown(); });
    if (m_downloadListener) host->PostFor(weak_from_this(), [l = m_downloadListener] { l->OnIdle(); });
}

}  // namespace engine::sdk
