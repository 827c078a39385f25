#pragma once
// The listener interfaces of the ad network. The caller implements them and hands them over
// as shared_ptr; the network keeps them until their events are delivered. Every event arrives
// on the main loop, from the network's host component, one at a time, never inside the call
// that caused it.

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/ad_types.h"

namespace engine::sdk {

class BannerAd;
class RewardedVideoAd;

class BannerRequestListener {
public:
    virtual ~BannerRequestListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    // As many ads as the request's ad count asked for (none for a count of 0).
    virtual void OnLoaded(const std::vector<std::shared_ptr<BannerAd>>& ads) = 0;
};

class BannerInteractionListener {
public:
    virtual ~BannerInteractionListener() = default;
    virtual void OnClicked() = 0;
    virtual void OnShown() = 0;
    virtual void OnRenderSucceeded() = 0;
    virtual void OnRenderFailed(int code, const std::string& message) = 0;
    virtual void OnClosed() = 0;
    virtual void OnRemoved() = 0;
};

// The player's use of a banner's "not interested" dialog.
class DislikeListener {
public:
    virtual ~DislikeListener() = default;
    virtual void OnCancelled() = 0;
    virtual void OnShown() = 0;
    // `enforce`: the network removes the banner itself.
    virtual void OnReasonSelected(int index, const std::string& reason, bool enforce) = 0;
};

class RewardedVideoRequestListener {
public:
    virtual ~RewardedVideoRequestListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnLoaded(const std::shared_ptr<RewardedVideoAd>& ad) = 0;
    // The video's media is on the device; follows OnLoaded.
    virtual void OnCached() = 0;
};

class RewardedVideoInteractionListener {
public:
    virtual ~RewardedVideoInteractionListener() = default;
    virtual void OnShown() = 0;
    virtual void OnDownloadBarClicked() = 0;
    virtual void OnClosed() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerified(bool verified, int amount, const std::string& name) = 0;
};

// Progress of the advertised app's download, started by tapping the ad.
class DownloadListener {
public:
    virtual ~DownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnActive(const DownloadProgress& progress) = 0;
    virtual void OnPaused(const DownloadProgress& progress) = 0;
    virtual void OnFailed(const DownloadProgress& progress) = 0;
    virtual void OnFinished(const DownloadProgress& progress) = 0;
    virtual void OnInstalled(const DownloadProgress& progress) = 0;
};

}  // namespace engine::sdk
