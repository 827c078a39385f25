/*
 * Requests, holds and shows one banner and one rewarded video, and decides when a press for the
 * video leads to playback. Start initialises the network and asks for both ads; listeners later
 * fill mExpressBannerAd and rewardAd, and call RewardAdAnswered to settle a waiting press. Three
 * fields carry the video's state between calls: m_rewardRequests counts unanswered requests,
 * m_playWhenLoaded remembers a press, and m_videoWatched tells a full viewing from an early close.
 */
#include "services/ad_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/text.h"
#include "services/ad_controller_listeners.h"

namespace game {

namespace {
constexpr const char* kNotLoaded = "请先加载广告";
constexpr int kCarouselMs = 30000;
constexpr engine::sdk::ImageSize kImageSize{1080, 1920};

// A typed size: a whole decimal number, surrounding blanks and a leading '+' allowed.
std::optional<int> ParseTypedInt(std::string_view text) {
    text = engine::Trim(text);
    // After trimming, " +320 " has become "+320"; one sign is removed and ParseInt gets "320".
    if (text.starts_with('+')) text.remove_prefix(1);
    return engine::ParseInt(text);
}
}  // namespace

void Example::Start() {
    // The callback holds a Ref and tests it, since the network may answer after this component is
    // gone.
    engine::sdk::AdNetwork::Initialize(
        [self = engine::Ref<Example>(this)](bool success, const std::string& message) {
            if (self) self->callbackmethod(success, message);
        });
    LoadExpressBannerAd();
    LoadExpressRewardAd();
}

void Example::callbackmethod(bool success, const std::string& message) {
    engine::Log::Info(std::string(17, '`') + "初始化" + std::string(6, '`') + (success ? "True" : "False") +
                      "-----" + message);
}

engine::sdk::AdLoader& Example::GetAdNative() {
    if (!loader) loader = engine::sdk::AdNetwork::CreateLoader();
    // The loader is made once, but the permission request is repeated before each banner or video
    // request.
    engine::sdk::AdNetwork::RequestPermissionsIfNecessary();
    return *loader;
}

const engine::sdk::HostActivity& Example::GetActivity() {
    if (!activity)
        activity = std::make_unique<engine::sdk::HostActivity>(engine::sdk::HostActivity::Current());
    return *activity;
}

std::string Example::OverrideText(const char* path) {
    engine::Object* o = GetObject()->GetEngine()->Find(path);
    // A missing object or input field gives the same empty string as an input left blank, so the
    // caller falls back to its default in both cases.
    auto* field = o ? o->GetComponent<engine::InputField>() : nullptr;
    return field ? field->text : std::string();
}

void Example::LoadExpressBannerAd() {
    // The old banner goes before the new request is sent, so until the listener stores the next
    // one ShowExpressBannerAd reports that none is loaded.
    if (mExpressBannerAd) {
        mExpressBannerAd->Dispose();
        mExpressBannerAd.reset();
    }
    const int screenWidth = GetObject()->GetEngine()->ScreenWidth();
    // Text that does not parse counts as 0, and a typed 0 also means no override.
    int width = ParseTypedInt(OverrideText("/Canvas/Width")).value_or(0);
    if (width == 0) width = screenWidth;
    int height = ParseTypedInt(OverrideText("/Canvas/Height")).value_or(0);
    // The default uses whole-number division and so moves in steps: width 1080 gives 1080 / 600 =
    // 1 and a height of 90, width 1200 gives 180.
    if (height == 0) height = DefaultBannerHeight(width);
    std::string codeId = OverrideText("/Canvas/AdsRit");
    if (codeId.empty()) codeId = bannerCodeId;

    engine::sdk::AdRequest request;
    request.codeSlotId = codeId;
    request.bannerViewSize = {static_cast<float>(width), static_cast<float>(height)};
    request.supportDeepLink = true;
    request.imageSize = kImageSize;
    request.adCount = 1;
    request.orientation = engine::sdk::AdOrientation::Horizontal;
    engine::Log::Error("SetExpressViewAcceptedSize:" +
                       engine::NumberText::Shortest(static_cast<float>(screenWidth) / 600.0f * 90.0f));
    GetAdNative().LoadBanner(request, std::make_shared<ExpressAdListener>(this, 1));
}

void Example::ShowExpressBannerAd() {
    if (!mExpressBannerAd) {
        Report(kNotLoaded, kNotLoaded, engine::LogLevel::Error);
        return;
    }
    mExpressBannerAd->SetCarouselInterval(kCarouselMs);
    // The 1 is the type the listeners print, and the value the dislike callback tests before it
    // destroys the banner.
    auto interaction = std::make_shared<ExpressAdInteractionListener>(this, 1);
    auto dislike = std::make_shared<ExpressAdDislikeCallback>(this, 1);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>(this));
    engine::sdk::AdManager::ShowBanner(GetActivity(), mExpressBannerAd->Handle(), interaction, dislike);
}

void Example::LoadExpressRewardAd() {
    if (rewardAd) {
        rewardAd->Dispose();
        rewardAd.reset();
    }
    engine::sdk::AdRequest request;
    request.codeSlotId = rewardCodeId;
    request.supportDeepLink = true;
    request.imageSize = kImageSize;
    request.userId = "user123";
    request.mediaExtra = "media_extra";
    request.orientation = engine::sdk::AdOrientation::Horizontal;
    // Counted before the request is sent, so that an answer arriving during the call finds a
    // request to count down.
    ++m_rewardRequests;
    GetAdNative().LoadRewardedVideo(request, std::make_shared<RewardVideoAdListener>(this));
}

// A press with no video held is kept: the game itself let the last one go, so the player is not
// told the network is slow; the video plays as soon as the one on its way lands.
void Example::ShowExpressRewardAd() {
    if (rewardAd) {
        PlayHeldVideo();
        return;
    }
    m_playWhenLoaded = true;
    // A second press while a video is on its way sends no further request, because the count is
    // already above zero.
    if (m_rewardRequests == 0) LoadExpressRewardAd();
    Report(kNotLoaded, kNotLoaded, engine::LogLevel::Error);
    Tell(RewardVideoState::Loading);
}

void Example::EnsureRewardAd() {
    if (!rewardAd && m_rewardRequests == 0) LoadExpressRewardAd();
}

void Example::PlayHeldVideo() {
    // Both flags are cleared before Show. The waiting press is used up, and a watched mark left by
    // the previous video would make an early close of this one pass for a full viewing.
    m_playWhenLoaded = false;
    m_videoWatched = false;
    rewardAd->Show();
    Tell(RewardVideoState::Playing);
}

// Runs for each answer, a loaded video or an error. With no press waiting, a loaded video just
// stays held for a later one.
void Example::RewardAdAnswered() {
    if (m_rewardRequests > 0) --m_rewardRequests;
    if (!m_playWhenLoaded) return;
    if (rewardAd) {
        PlayHeldVideo();
    } else if (m_rewardRequests == 0) {
        // The wait is given up only when the last request has been answered. With two requests
        // out, a first failure lowers the count to 1 and the press goes on waiting for the second.
        m_playWhenLoaded = false;
        if (onTip) onTip("tip.videoLoading");
        Tell(RewardVideoState::Unavailable);
    }
}

// A video closed before its end pays nothing; the next one is asked for at once, so the
// button the player still sees can play again.
void Example::RewardVideoClosed() {
    if (m_videoWatched) {
        Tell(RewardVideoState::Closed);
        return;
    }
    Tell(RewardVideoState::ClosedEarly);
    EnsureRewardAd();
}

void Example::Tell(RewardVideoState state) {
    if (onVideoState) onVideoState(state);
}

void Example::DisposeAds() {
    rewardAd.reset();
    // Forgetting the press keeps a video that lands later from starting by itself. The request
    // count is left alone, because requests on their way are still to be answered.
    m_playWhenLoaded = false;
    if (mExpressBannerAd) {
        // Destroyed through its handle first, since the handle is taken from the object released
        // on the next line.
        engine::sdk::AdManager::DestroyBanner(mExpressBannerAd->Handle());
        mExpressBannerAd.reset();
    }
}

void Example::Report(const std::string& log, const std::string& status, engine::LogLevel level) {
    engine::Log::Write(level, log);
    SetStatus(status);
}

void Example::SetStatus(const std::string& status) {
    information->SetText(status);
}

void Example::Fields(engine::FieldVisitor& v) {
    v.Field("information", information);
    v.Field("bannerCodeId", bannerCodeId);
    v.Field("rewardCodeId", rewardCodeId);
    // For the two ads, what is shown is whether one is held, as true or false.
    v.Show("rewardAd", [this] { return nlohmann::json(rewardAd != nullptr); });
    v.Show("mExpressBannerAd", [this] { return nlohmann::json(mExpressBannerAd != nullptr); });
}

}  // namespace game
