#pragma once
// A playing rewarded video: a full-screen overlay that swallows taps, with the video area,
// the "广告" tag, a countdown of the remaining seconds, a progress bar, a download bar and a
// close button that works at any time. Made by the ad when shown; advanced by the host.

#include <cstdint>
#include <memory>

#include "engine/sdk/ad_view.h"
#include "engine/ui/widgets.h"

namespace engine::sdk {

class AdNetworkHost;
class RewardedVideoAd;

class RewardedVideoView final : public AdView {
    ENGINE_COMPONENT(RewardedVideoView)
public:
    // Builds the overlay under the host's layer and makes it the ad's view.
    static Object* Build(AdNetworkHost& host, const std::shared_ptr<RewardedVideoAd>& ad);

    void Advance(std::int64_t nowUs) override;
    std::optional<std::int64_t> MicrosUntilChange(std::int64_t nowUs) const override;
    void Handlers(HandlerTable& t) override;

private:
    void Close();
    void DownloadBar();

    std::shared_ptr<RewardedVideoAd> m_ad;
    Ref<Text> m_countdown;
    Ref<Object> m_progress;
    float m_barWidth = 0;
    std::int64_t m_startUs = 0;
    std::int64_t m_durationUs = 0;
};

}  // namespace engine::sdk
