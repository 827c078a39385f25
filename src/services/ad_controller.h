#pragma once
// The ad controller: starts the ad network, keeps at most one banner and one rewarded video,
// shows and releases them where the level flow asks. It knows nothing of the game: the game
// says, through two callbacks, what a finished video pays and how a tip reaches the player.
// Every network event is logged and written to the status text.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/widgets.h"

namespace game {

// The rewarded video as the player meets it: on its way after a press, playing, closed after
// its end or before it, or not to be had from the network.
enum class RewardVideoState { Loading, Playing, ClosedEarly, Closed, Unavailable };

class Example final : public engine::Component {
    ENGINE_COMPONENT(Example)
public:
    engine::Ref<engine::Text> information;
    std::string bannerCodeId;  // account settings of the ad network
    std::string rewardCodeId;

    std::unique_ptr<engine::sdk::AdLoader> loader;
    std::shared_ptr<engine::sdk::RewardedVideoAd> rewardAd;
    std::shared_ptr<engine::sdk::BannerAd> mExpressBannerAd;
    std::unique_ptr<engine::sdk::HostActivity> activity;

    // Set by the game; either may stay empty.
    std::function<void()> onVideoComplete;          // a rewarded video watched to its end
    std::function<void(const std::string&)> onTip;  // the catalogue key of a short message for the player

    // A press with none held waits for the video on its way (or asks for one) and plays it when
    // it lands; only a network that answers with no video ends the wait, with a tip.
    std::function<void(RewardVideoState)> onVideoState;
    // Asks for a rewarded video unless one is held or on its way (every level build does).
    void EnsureRewardAd();
    bool RewardAdLoading() const { return m_rewardRequests > 0; }
    // A press is waiting for the video on its way, to play it when it lands.
    bool WaitingToPlay() const { return m_playWhenLoaded; }
    // From the rewarded-video listeners.
    void RewardAdAnswered();
    void RewardVideoWatched() { m_videoWatched = true; }
    void RewardVideoClosed();

    void Start() override;
    void LoadExpressBannerAd();
    void ShowExpressBannerAd();
    void LoadExpressRewardAd();
    void ShowExpressRewardAd();
    void DisposeAds();
    void callbackmethod(bool success, const std::string& message);

    // Logs at `level` and writes the status text.
    void Report(const std::string& log, const std::string& status,
                engine::LogLevel level = engine::LogLevel::Info);
    void SetStatus(const std::string& status);

    // Banner height without an override: (width div 600) x 90.
    static int DefaultBannerHeight(int width) { return width / 600 * 90; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::sdk::AdLoader& GetAdNative();
    const engine::sdk::HostActivity& GetActivity();
    // The text of an override input, looked up by its scene path on every request.
    std::string OverrideText(const char* path);
    void PlayHeldVideo();
    void Tell(RewardVideoState state);

    int m_rewardRequests = 0;  // rewarded-video requests not yet answered
    bool m_playWhenLoaded = false;
    bool m_videoWatched = false;
};

}  // namespace game
