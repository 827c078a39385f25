/*
 * Drives banner and rewarded-video ads frame by frame for the tests built on it. A load helper
 * sends a request with a recorder, ticks the engine by the network's latency so that the answer
 * arrives, and picks the ad out of the shared log, where the recorder put it. The helpers empty
 * the list of lines after their own steps, so what a test reads next comes from its own actions.
 * Every recorder holds a plain reference to that one log, which must therefore outlive them all.
 */
#pragma once
// A fresh engine with an ad network of fixed latency, rates and seed, and listeners that
// write every event they get to one list, so a test reads the exact sequence delivered.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/register.h"
#include "engine/ui/language.h"
#include "support/test_engine.h"

namespace sdk_test {

using namespace engine;
using namespace engine::sdk;

// Also keeps the ads that were delivered, because the request recorders are handed over to the
// network and the fixture holds no pointer to them.
struct EventLog {
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<BannerAd>> banners;
    std::shared_ptr<RewardedVideoAd> video;

    // Hands over the lines and leaves an empty list, so a second call returns only what came since
    // the first. The stored ads stay.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// One answer can carry several banners: the line gives their number, and the ads are appended to
// those of earlier requests, so the newest is at the back.
class BannerRequestRecorder final : public BannerRequestListener {
public:
    explicit BannerRequestRecorder(EventLog& log) : m_log(log) {}
    void OnError(int code, const std::string&) override {
        m_log.lines.push_back("banner.error " + std::to_string(code));
    }
    void OnLoaded(const std::vector<std::shared_ptr<BannerAd>>& ads) override {
        m_log.lines.push_back("banner.loaded " + std::to_string(ads.size()));
        m_log.banners.insert(m_log.banners.end(), ads.begin(), ads.end());
    }

private:
    EventLog& m_log;
};

// A failure is logged by its code alone; the message is dropped, so expected sequences do not
// depend on its wording.
class BannerRecorder final : public BannerInteractionListener {
public:
    explicit BannerRecorder(EventLog& log) : m_log(log) {}
    void OnClicked() override { m_log.lines.push_back("banner.clicked"); }
    void OnShown() override { m_log.lines.push_back("banner.shown"); }
    void OnRenderSucceeded() override { m_log.lines.push_back("banner.rendered"); }
    void OnRenderFailed(int code, const std::string&) override {
        m_log.lines.push_back("banner.renderFailed " + std::to_string(code));
    }
    void OnClosed() override { m_log.lines.push_back("banner.closed"); }
    void OnRemoved() override { m_log.lines.push_back("banner.removed"); }

private:
    EventLog& m_log;
};

class DislikeRecorder final : public DislikeListener {
public:
    explicit DislikeRecorder(EventLog& log) : m_log(log) {}
    void OnCancelled() override { m_log.lines.push_back("dislike.cancelled"); }
    void OnShown() override { m_log.lines.push_back("dislike.shown"); }
    void OnReasonSelected(int index, const std::string& reason, bool enforce) override {
        // Index 2 with reason "dull" gives "dislike.reason 2 dull", followed by " enforce" when
        // that flag is set.
        m_log.lines.push_back("dislike.reason " + std::to_string(index) + " " + reason +
                              (enforce ? " enforce" : ""));
        // Runs after the line is written, so events the hook sets off are listed behind the reason
        // that caused them.
        if (onReason) onReason();
    }
    // Optional hook for a test that has to act in the middle of the callback; left empty, it is
    // skipped.
    std::function<void()> onReason;

private:
    EventLog& m_log;
};

// Keeps only the latest video: a new one replaces the last, while an error leaves the stored one
// in place.
class VideoRequestRecorder final : public RewardedVideoRequestListener {
public:
    explicit VideoRequestRecorder(EventLog& log) : m_log(log) {}
    void OnError(int code, const std::string&) override {
        m_log.lines.push_back("video.error " + std::to_string(code));
    }
    void OnLoaded(const std::shared_ptr<RewardedVideoAd>& ad) override {
        m_log.lines.push_back("video.loaded");
        m_log.video = ad;
    }
    void OnCached() override { m_log.lines.push_back("video.cached"); }

private:
    EventLog& m_log;
};

class VideoRecorder final : public RewardedVideoInteractionListener {
public:
    explicit VideoRecorder(EventLog& log) : m_log(log) {}
    void OnShown() override { m_log.lines.push_back("video.shown"); }
    void OnDownloadBarClicked() override { m_log.lines.push_back("video.barClicked"); }
    void OnClosed() override { m_log.lines.push_back("video.closed"); }
    void OnVideoComplete() override { m_log.lines.push_back("video.complete"); }
    void OnVideoError() override { m_log.lines.push_back("video.playError"); }
    void OnRewardVerified(bool verified, int amount, const std::string& name) override {
        // Amount 5 and name "coins", verified, give "video.reward true 5 coins".
        m_log.lines.push_back("video.reward " + std::string(verified ? "true " : "false ") +
                              std::to_string(amount) + " " + name);
    }

private:
    EventLog& m_log;
};

class DownloadRecorder final : public DownloadListener {
public:
    explicit DownloadRecorder(EventLog& log) : m_log(log) {}
    void OnIdle() override { m_log.lines.push_back("download.idle"); }
    void OnActive(const DownloadProgress& p) override { Add("active", p); }
    void OnPaused(const DownloadProgress& p) override { Add("paused", p); }
    void OnFailed(const DownloadProgress& p) override { Add("failed", p); }
    void OnFinished(const DownloadProgress& p) override { Add("finished", p); }
    void OnInstalled(const DownloadProgress& p) override { Add("installed", p); }

private:
    // Progress in whole percent, so a test sees where the download stood.
    void Add(const char* what, const DownloadProgress& p) {
        // Multiplied before dividing, as whole-number division would otherwise give 0 until the
        // end. It rounds down: 2 of 3 bytes is 66%, and 100% means that every byte has arrived.
        // The total must not be zero.
        m_log.lines.push_back(std::string("download.") + what + " " +
                              std::to_string(p.receivedBytes * 100 / p.totalBytes) + "%");
    }
    EventLog& m_log;
};

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        RegisterSdkComponents(eng->Registry());
        engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_BUILD_DIR) / "data");
        engine::UseLanguage("zh", "zh");  // the overlays' texts in the game's first language
        // The fixture only points at the host and does not own it. Tests may change the values
        // below before they load.
        host = &AdNetworkHost::Acquire(*eng);
        host->initLatency = 0.2f;
        host->latency = 0.5f;
        // Every request is filled and none fails, which the load helpers below count on.
        host->fillRate = 1;
        host->errorRate = 0;
        host->videoSeconds = 3;
        host->rewardAmount = 5;
        host->rewardName = "coins";
        host->downloadSeconds = 2;
        host->downloadFailRate = 0;
        host->SetSeed(42);
        loader = AdNetwork::CreateLoader();
    }

    // The defaults describe one full-width banner; a test passes its own count or size where those
    // matter.
    static AdRequest Banner(int count = 1, ViewSize size = {1080, 90}) {
        AdRequest r;
        r.codeSlotId = "900000001";
        r.bannerViewSize = size;
        r.supportDeepLink = true;
        r.imageSize = {1080, 1920};
        r.adCount = count;
        r.orientation = AdOrientation::Horizontal;
        return r;
    }
    static AdRequest Video() {
        AdRequest r;
        r.codeSlotId = "900000002";
        r.supportDeepLink = true;
        r.imageSize = {1080, 1920};
        r.orientation = AdOrientation::Horizontal;
        r.userId = "user123";
        r.mediaExtra = "media_extra";
        return r;
    }

    // Returns the newest banner received so far, or null when there has been none.
    std::shared_ptr<BannerAd> LoadBanner(ViewSize size = {1080, 90}) {
        loader->LoadBanner(Banner(1, size), std::make_shared<BannerRequestRecorder>(events));
        // A single tick as long as the latency is enough to bring the answer. Reading the value
        // from the host keeps this right when a test changes it.
        eng->Tick(host->latency);
        events.Take();
        return events.banners.empty() ? nullptr : events.banners.back();
    }
    // Loads a banner and puts it on screen; the show's own events are taken.
    std::shared_ptr<BannerAd> ShowBanner(ViewSize size = {1080, 90}) {
        // The load has to succeed, because the ad's handle is used straight away.
        std::shared_ptr<BannerAd> ad = LoadBanner(size);
        AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                              dislike);
        // A frame of zero length lets the banner appear without moving time on, so the test starts
        // timing from the moment of the show.
        eng->Tick(0);
        events.Take();
        return ad;
    }
    std::shared_ptr<RewardedVideoAd> LoadVideo() {
        loader->LoadRewardedVideo(Video(), std::make_shared<VideoRequestRecorder>(events));
        eng->Tick(host->latency);
        events.Take();
        // Attached only once the ad exists and the loading lines are taken, so the log then goes
        // on with the events of the ad itself.
        if (events.video) events.video->SetInteractionListener(std::make_shared<VideoRecorder>(events));
        return events.video;
    }

    // A real tap at the centre of the object's rect, through the engine's input.
    Object* TapOn(Object* o) {
        const Rect r = o->ScreenRect();
        // A rect at x 100 with width 200 is tapped at x 200.
        return eng->Tap(r.x + r.w / 2, r.y + r.h / 2);
    }

    EventLog events;  // outlives the engine, which holds the listeners
    // Built from events, so it has to be declared after it.
    std::shared_ptr<DislikeRecorder> dislike = std::make_shared<DislikeRecorder>(events);
    std::unique_ptr<Engine> eng;
    AdNetworkHost* host = nullptr;
    // Declared after the engine, so it is destroyed before it.
    std::unique_ptr<AdLoader> loader;
};

using Lines = std::vector<std::string>;

}  // namespace sdk_test
