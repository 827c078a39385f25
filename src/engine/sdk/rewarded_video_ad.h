#pragma once
// A loaded rewarded video of the ad network. Show plays it once as a full-screen overlay
// with a countdown and a close button; watched to its end it reports completion and the
// reward, and the close button always ends it. A second Show reports a video error.

#include <memory>

#include "engine/sdk/ad_base.h"

namespace engine::sdk {

class RewardedVideoAd final : public AdBase {
public:
    enum class PlayState { Ready, Playing, Completed, Closed };

    // Made by the network when a rewarded-video request is filled.
    RewardedVideoAd(AdNetworkHost& host, AdRequest request, std::size_t creative);

    void SetInteractionListener(std::shared_ptr<RewardedVideoInteractionListener> listener);
    void Show();
    PlayState State() const { return m_state; }

private:
    friend class RewardedVideoView;
    std::shared_ptr<RewardedVideoInteractionListener> m_interaction;
    PlayState m_state = PlayState::Ready;
};

}  // namespace engine::sdk
