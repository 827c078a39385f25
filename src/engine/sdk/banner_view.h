#pragma once
// A shown banner: a card at the bottom of the design canvas with the "广告" tag, the ad's
// title and a "×" that opens the "not interested" dialog. Tapping the card reports a click
// and drives the app download. Made by the network's host; removes itself only through
// Remove or a chosen reason.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/ad_listener_interfaces.h"
#include "engine/sdk/ad_view.h"
#include "engine/ui/widgets.h"

namespace engine::sdk {

class AdNetworkHost;

class BannerView final : public AdView {
    ENGINE_COMPONENT(BannerView)
public:
    // The catalogue keys of the reasons the dialog offers; a listener hears the chosen one's text.
    static const std::vector<std::string>& DislikeReasons();

    // Builds the card for `ad` under the host's layer and makes it the ad's view.
    static Object* Build(AdNetworkHost& host, const std::shared_ptr<BannerAd>& ad,
                         std::shared_ptr<BannerInteractionListener> interaction,
                         std::shared_ptr<DislikeListener> dislike);

    // Takes the card off screen and reports the removal to its interaction listener.
    void Remove();

    void Advance(std::int64_t nowUs) override;
    std::optional<std::int64_t> MicrosUntilChange(std::int64_t nowUs) const override;
    void Handlers(HandlerTable& t) override;

private:
    void Click();
    void OpenDislike();
    void SelectReason(int index);
    void CancelDislike();
    void BuildDialog();

    std::shared_ptr<BannerAd> m_ad;
    std::shared_ptr<BannerInteractionListener> m_interaction;
    std::shared_ptr<DislikeListener> m_dislike;
    Ref<Text> m_title;
    Ref<Object> m_dialog;
    std::int64_t m_lastTurnUs = 0;
};

}  // namespace engine::sdk
