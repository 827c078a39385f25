/*
 * Draws a playing rewarded video and drives it by the clock: Build lays out the overlay and notes
 * the start time and length, then Advance turns the time since the start into the bar's width and
 * the countdown. The play state lives in the ad, which the view shares; Advance acts only while it
 * is Playing and moves it to Completed, and the close button moves it to Closed. The listener is
 * reached through the host's PostFor, not called directly.
 */
#include "engine/sdk/rewarded_video_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/sdk/ad_network_host.h"
#include "engine/sdk/overlay_widgets.h"
#include "engine/sdk/rewarded_video_ad.h"

namespace engine::sdk {

using namespace overlay;

namespace {
constexpr float kTop = -kCanvasHeight / 2;
constexpr float kBottom = kCanvasHeight / 2;
constexpr float kLeft = -kCanvasWidth / 2;
constexpr float kRight = kCanvasWidth / 2;
constexpr float kBarHeight = 10;

// Rounds up, so the count reaches 0 only when no time is left: 4,000,001 microseconds give 5,
// 4,000,000 give 4, and a negative remainder gives 0.
Words SecondsLeft(std::int64_t remainingUs) {
    const std::int64_t seconds = (std::max<std::int64_t>(0, remainingUs) + 999'999) / 1'000'000;
    return {"ad.secondsLeft", {{"n", std::to_string(seconds)}}};
}
}  // namespace

Object* RewardedVideoView::Build(AdNetworkHost& host, const std::shared_ptr<RewardedVideoAd>& ad) {
    Object& layer = host.RaisedLayer();
    Object* root =
        Panel(layer, "RewardedVideo", {}, {kCanvasWidth, kCanvasHeight}, {0.04f, 0.04f, 0.07f, 0.97f});
    root->SetWorldPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
    auto* view = root->AddComponent<RewardedVideoView>();
    view->m_ad = ad;
    view->m_startUs = host.NowMicros();
    // A negative length becomes 0, which the first Advance while Playing treats as played to the
    // end; 1.5 seconds become 1,500,000.
    view->m_durationUs =
        std::max<std::int64_t>(0, std::llround(static_cast<double>(host.videoSeconds) * 1e6));

    // A landscape video is letterboxed on the portrait canvas.
    const bool landscape = ad->Request().orientation == AdOrientation::Horizontal;
    const Vec2 screenSize =
        landscape ? Vec2{kCanvasWidth, kCanvasWidth * 9 / 16} : Vec2{kCanvasWidth, kCanvasHeight};
    const float screenY = landscape ? -80.0f : 0.0f;
    Object* screen =
        Panel(*root, "Screen", {0, screenY, 0}, screenSize, {0.16f, 0.22f, 0.38f, 1}, 0, Taps::PassThrough);
    Label(*screen, "Playing", {}, {kCanvasWidth, 120}, "ad.playing", 56, {1, 1, 1, 0.8f});
    // Y grows downwards here, so adding half the height gives the lower edge; the progress bar
    // sits just inside it and the landscape title below it.
    const float screenBottom = screenY + screenSize.y / 2;
    view->m_barWidth = kCanvasWidth;
    view->m_progress = Panel(*root, "Progress", {kLeft, screenBottom - kBarHeight / 2, 0}, {0, kBarHeight},
                             kAccent, 0, Taps::PassThrough);
    if (landscape)
        Label(*root, "Title", {0, screenBottom + 90, 0}, {kCanvasWidth - 80, 100},
              ad->Creative().title.c_str(), 44, kWhite);

    AdTag(*root, {kLeft + 80, kTop + 80, 0}, {96, 48}, 30);
    view->m_countdown = Label(*root, "Countdown", {kRight - 290, kTop + 80, 0}, {260, 88},
                              SecondsLeft(view->m_durationUs), 44, kWhite, "right");
    // Both buttons look for their handler on the root, where this view is a component, so "close"
    // and "download" must match the names bound in Handlers.
    ButtonPanel(*root, "Close", {kRight - 80, kTop + 80, 0}, {96, 96}, {1, 1, 1, 0.25f}, 48,
                Words::Plain("×"), 60, kWhite, *root, "close");
    ButtonPanel(*root, "DownloadBar", {0, kBottom - 170, 0}, {kCanvasWidth - 120, 140}, kAccent, 24,
                Words("ad.download", {{"app", Tr(ad->Creative().appName)}}), 48, kWhite, *root, "download");

    ad->m_view = root;
    return root;
}

void RewardedVideoView::Handlers(HandlerTable& t) {
    t.Bind("close", this, &RewardedVideoView::Close);
    t.Bind("download", this, &RewardedVideoView::DownloadBar);
}

std::optional<std::int64_t> RewardedVideoView::MicrosUntilChange(std::int64_t) const {
    // Its progress bar moves every frame while it plays.
    if (m_ad->m_state == RewardedVideoAd::PlayState::Playing) return 0;
    return std::nullopt;
}

void RewardedVideoView::Advance(std::int64_t nowUs) {
    if (m_ad->m_state != RewardedVideoAd::PlayState::Playing) return;
    const std::int64_t elapsed = std::min(nowUs - m_startUs, m_durationUs);
    // A length of 0 counts as fully played, which also avoids a division by zero.
    const float played =
        m_durationUs > 0 ? static_cast<float>(elapsed) / static_cast<float>(m_durationUs) : 1.0f;
    if (Object* bar = m_progress.Get()) {
        bar->size.x = m_barWidth * played;
        // Positions are centres, so the centre shifts by half the width to keep the left end
        // still: a 1000 wide bar half played is 500 wide, centred at kLeft + 250.
        bar->localPosition.x = kLeft + bar->size.x / 2;
    }
    if (elapsed < m_durationUs) {
        if (m_countdown) {
            Words left = SecondsLeft(m_durationUs - elapsed);
            m_countdown->SetKey(std::move(left.key), std::move(left.args));
        }
        return;
    }
    // The state changes before anything is posted, so the next Advance returns at its first line
    // and the reward is posted once.
    m_ad->m_state = RewardedVideoAd::PlayState::Completed;
    if (m_countdown) m_countdown->SetKey("ad.rewardEarned");
    AdNetworkHost* host = m_ad->Host();
    if (!host || !m_ad->m_interaction) return;
    host->PostFor(m_ad, [l = m_ad->m_interaction] { l->OnVideoComplete(); });
    // The lambda carries its own amount and name, so later changes to the host's settings do not
    // alter this reward.
    host->PostFor(m_ad, [l = m_ad->m_interaction, amount = host->rewardAmount, name = host->rewardName] {
        l->OnRewardVerified(true, amount, name);
    });
}

void RewardedVideoView::Close() {
    AdNetworkHost* host = m_ad->Host();
    m_ad->m_state = RewardedVideoAd::PlayState::Closed;
    if (host && m_ad->m_interaction) host->PostFor(m_ad, [l = m_ad->m_interaction] { l->OnClosed(); });
    // Kept last, because nothing here may rely on the view once its ad has dropped it.
    m_ad->DropView();
}

void RewardedVideoView::DownloadBar() {
    AdNetworkHost* host = m_ad->Host();
    if (!host) return;
    if (m_ad->m_interaction) host->PostFor(m_ad, [l = m_ad->m_interaction] { l->OnDownloadBarClicked(); });
    m_ad->TapDownloadArea();
}

}  // namespace engine::sdk
