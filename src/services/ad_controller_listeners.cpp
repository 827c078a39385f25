/*
 * Receives the ad network's callbacks and turns them into log lines, status text and changes to
 * the controller. The load listeners store the ad that arrives, and the rewarded-video one also
 * attaches the listeners that follow its playback and downloads. A rewarded video's answer,
 * completion and close drive the controller's press-and-play state, and a dislike can remove the
 * banner; the other events are only reported. Each callback, directly or through Event, does
 * nothing when its reference to the controller is empty.
 */
#include "services/ad_controller_listeners.h"

#include "engine/core/log.h"

namespace game {

namespace {
std::string Kind(int type) {
    return std::to_string(type);
}
}  // namespace

void ExpressAdListener::OnError(int code, const std::string& message) {
    if (example) example->Report("onExpressAdError: " + message, "onExpressAdError", engine::LogLevel::Error);
}

void ExpressAdListener::OnLoaded(const std::vector<std::shared_ptr<engine::sdk::BannerAd>>& ads) {
    if (!example) return;
    example->Report("OnExpressAdLoad", "OnExpressAdLoad", engine::LogLevel::Error);
    // The request asks for one ad, so the first is taken; an empty list leaves the controller's
    // banner as it was.
    if (!ads.empty()) example->mExpressBannerAd = ads.front();
}

// Gives the events that differ only by name one form: OnAdShow with type 1 logs "express
// OnAdShow,type:1" and sets the status "OnAdShow:1".
void ExpressAdInteractionListener::Event(const char* name) {
    if (example)
        example->Report(std::string("express ") + name + ",type:" + Kind(type),
                        std::string(name) + ":" + Kind(type), engine::LogLevel::Error);
}

void ExpressAdInteractionListener::OnClicked() {
    Event("OnAdClicked");
}
void ExpressAdInteractionListener::OnShown() {
    Event("OnAdShow");
}
void ExpressAdInteractionListener::OnRenderSucceeded() {
    Event("OnAdViewRenderSucc");
}
void ExpressAdInteractionListener::OnClosed() {
    Event("OnAdClose");
}
void ExpressAdInteractionListener::OnRemoved() {
    if (example)
        example->Report("express onAdRemoved,type:" + Kind(type), "onAdRemoved:" + Kind(type),
                        engine::LogLevel::Error);
}
void ExpressAdInteractionListener::OnRenderFailed(int code, const std::string& message) {
    if (example)
        example->Report("express OnAdViewRenderError,type:" + Kind(type),
                        "OnAdViewRenderError:" + message + ":" + Kind(type), engine::LogLevel::Error);
}

void ExpressAdDislikeCallback::OnCancelled() {
    if (example)
        example->Report("express dislike OnCancel", "ExpressAdDislikeCallback cancle:" + Kind(type),
                        engine::LogLevel::Error);
}

void ExpressAdDislikeCallback::OnShown() {
    if (example)
        example->Report("express dislike OnShow", "ExpressAdDislikeCallback OnShow:" + Kind(type),
                        engine::LogLevel::Error);
}

void ExpressAdDislikeCallback::OnReasonSelected(int index, const std::string& reason, bool enforce) {
    if (!example) return;
    example->Report("express dislike OnSelected:" + reason,
                    "ExpressAdDislikeCallback OnSelected:" + Kind(type), engine::LogLevel::Error);
    // A reference to the controller's own pointer, not a copy, so the reset below empties
    // mExpressBannerAd itself.
    std::shared_ptr<engine::sdk::BannerAd>& held = example->mExpressBannerAd;
    // The banner goes whichever reason was picked and whatever enforce says. It may already have
    // been released, by DisposeAds for example, hence the test of held.
    if (type == 1 && held) {
        engine::sdk::AdManager::DestroyBanner(held->Handle());
        held.reset();
    }
}

void RewardVideoAdListener::OnError(int code, const std::string& message) {
    if (!example) return;
    example->Report("OnRewardError: " + message, "OnRewardError: " + message, engine::LogLevel::Error);
    // A failure is an answer too. Without this call the count would stay above zero,
    // EnsureRewardAd would send nothing more and a waiting press would never end.
    example->RewardAdAnswered();
}

void RewardVideoAdListener::OnLoaded(const std::shared_ptr<engine::sdk::RewardedVideoAd>& ad) {
    if (!example) return;
    example->Report("OnRewardVideoAdLoad", "OnRewardVideoAdLoad");
    // Both listeners are attached before RewardAdAnswered, which may start playback at once;
    // attached afterwards, they could miss the first events.
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(example.Get()));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(example.Get()));
    // Stored before the answer is passed on, because RewardAdAnswered looks at rewardAd to choose
    // between playing and giving up.
    example->rewardAd = ad;
    example->RewardAdAnswered();
}

// Reported only: a waiting press is served from OnLoaded and is not held back until this event.
void RewardVideoAdListener::OnCached() {
    if (example) example->Report("OnRewardVideoCached", "OnRewardVideoCached");
}

void RewardAdInteractionListener::OnShown() {
    if (example) example->Report("rewardVideoAd show", "rewardVideoAd show");
}

void RewardAdInteractionListener::OnDownloadBarClicked() {
    if (example) example->Report("rewardVideoAd bar click", "rewardVideoAd bar click");
}

// The bonus is paid for a video watched to its end only, before the event is reported.
void RewardAdInteractionListener::OnVideoComplete() {
    if (!example) return;
    // Sets the mark that RewardVideoClosed reads later, so that the close is told as Closed and no
    // replacement is requested there.
    example->RewardVideoWatched();
    if (example->onVideoComplete) example->onVideoComplete();
    example->Report("rewardVideoAd complete", "rewardVideoAd complete");
}

void RewardAdInteractionListener::OnVideoError() {
    if (example) example->Report("rewardVideoAd error", "rewardVideoAd error", engine::LogLevel::Error);
}

// The result is only written out, for example "verify:True amount:1 name:coin"; the game's bonus
// hangs on OnVideoComplete, not on this event.
void RewardAdInteractionListener::OnRewardVerified(bool verified, int amount, const std::string& name) {
    if (!example) return;
    const std::string line = std::string("verify:") + (verified ? "True" : "False") +
                             " amount:" + std::to_string(amount) + " name:" + name;
    example->Report(line, line);
}

void RewardAdInteractionListener::OnClosed() {
    if (!example) return;
    example->Report("rewardVideoAd close", "rewardVideoAd close");
    // Released before RewardVideoClosed: after an early close that method calls EnsureRewardAd,
    // which asks for nothing while a video is still held.
    example->rewardAd.reset();
    example->RewardVideoClosed();
}

// This listener serves the banner and the rewarded video alike, so the status text does not tell
// which ad the download belongs to. The progress figures are not used.
void AppDownloadListener::OnActive(const engine::sdk::DownloadProgress&) {
    if (example) example->Report("下载中，点击下载区域暂停", "下载中，点击下载区域暂停");
}
void AppDownloadListener::OnPaused(const engine::sdk::DownloadProgress&) {
    if (example) example->Report("下载暂停，点击下载区域继续", "下载暂停，点击下载区域继续");
}
// Of the download events, this one alone is logged as an error.
void AppDownloadListener::OnFailed(const engine::sdk::DownloadProgress&) {
    if (example)
        example->Report("下载失败，点击下载区域重新下载", "下载失败，点击下载区域重新下载",
                        engine::LogLevel::Error);
}
void AppDownloadListener::OnFinished(const engine::sdk::DownloadProgress&) {
    if (example) example->Report("下载完成，点击下载区域重新下载", "下载完成，点击下载区域重新下载");
}
void AppDownloadListener::OnInstalled(const engine::sdk::DownloadProgress&) {
    if (example) example->Report("安装完成，点击下载区域打开", "安装完成，点击下载区域打开");
}

}  // namespace game
