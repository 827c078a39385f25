/*
 * Receives the ad SDK's callbacks on behalf of the controller, with one class per callback
 * interface. A constructor only stores the controller, and the ad kind where there is one; the
 * callbacks run later, when the SDK calls, and find their context in those fields. Listeners share
 * no state with one another except the controller they point at.
 */
#pragma once
// The ad controller's listeners: one fresh object per request or display, holding a weak back
// reference to the controller (and, for the banner family, the kind: 0 feed, 1 banner,
// 2 interstitial).

#include "engine/sdk/ad_listener_interfaces.h"
#include "services/ad_controller.h"

namespace game {

class ExpressAdListener final : public engine::sdk::BannerRequestListener {
public:
    ExpressAdListener(Example* owner, int kind) : example(owner), type(kind) {}
    void OnError(int code, const std::string& message) override;
    void OnLoaded(const std::vector<std::shared_ptr<engine::sdk::BannerAd>>& ads) override;

    // A Ref tests false once its target is destroyed, so a callback that comes after the
    // controller's end can be told from a live one.
    engine::Ref<Example> example;
    // Fixed for the listener's life, since the load callbacks carry no kind of their own.
    int type;
};

class ExpressAdInteractionListener final : public engine::sdk::BannerInteractionListener {
public:
    ExpressAdInteractionListener(Example* owner, int kind) : example(owner), type(kind) {}
    void OnClicked() override;
    void OnShown() override;
    void OnRenderSucceeded() override;
    void OnRenderFailed(int code, const std::string& message) override;
    void OnClosed() override;
    void OnRemoved() override;

    engine::Ref<Example> example;
    int type;

private:
    // Takes only the event's name; the controller and the kind are already in the fields.
    void Event(const char* name);
};

class ExpressAdDislikeCallback final : public engine::sdk::DislikeListener {
public:
    ExpressAdDislikeCallback(Example* owner, int kind) : example(owner), type(kind) {}
    void OnCancelled() override;
    void OnShown() override;
    void OnReasonSelected(int index, const std::string& reason, bool enforce) override;

    engine::Ref<Example> example;
    int type;
};

class RewardVideoAdListener final : public engine::sdk::RewardedVideoRequestListener {
public:
    explicit RewardVideoAdListener(Example* owner) : example(owner) {}
    void OnError(int code, const std::string& message) override;
    void OnLoaded(const std::shared_ptr<engine::sdk::RewardedVideoAd>& ad) override;
    void OnCached() override;

    engine::Ref<Example> example;
};

// Has no kind field, as rewarded videos are outside the banner family.
class RewardAdInteractionListener final : public engine::sdk::RewardedVideoInteractionListener {
public:
    explicit RewardAdInteractionListener(Example* owner) : example(owner) {}
    void OnShown() override;
    void OnDownloadBarClicked() override;
    void OnClosed() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    // The verdict on the reward arrives here, separately from OnVideoComplete and OnClosed, which
    // carry no result.
    void OnRewardVerified(bool verified, int amount, const std::string& name) override;

    engine::Ref<Example> example;
};

class AppDownloadListener final : public engine::sdk::DownloadListener {
public:
    explicit AppDownloadListener(Example* owner) : example(owner) {}
    // Idle is the one download state without progress data; it is dropped here and the controller
    // hears nothing of it.
    void OnIdle() override {}
    void OnActive(const engine::sdk::DownloadProgress&) override;
    void OnPaused(const engine::sdk::DownloadProgress&) override;
    void OnFailed(const engine::sdk::DownloadProgress&) override;
    void OnFinished(const engine::sdk::DownloadProgress&) override;
    void OnInstalled(const engine::sdk::DownloadProgress&) override;

    engine::Ref<Example> example;
};

}  // namespace game
