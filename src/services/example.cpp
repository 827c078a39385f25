/*
 * Controls the banner and the rewarded video: it requests both at start, shows the held ones on
 * demand and releases them together. Loaded ads arrive later through the listeners passed with
 * each request, which fill the controller's fields. A show call therefore first tests whether its
 * ad is there and otherwise reports that it must be loaded. The sizes and the slot of the banner
 * can be overridden by input fields in the scene.
 */
#include "services/example.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "game/main.h"
#include "services/ad_listeners.h"

namespace game {

namespace {
constexpr const char* kNotLoaded = "请先加载广告";
constexpr int kCarouselMs = 30000;
constexpr engine::sdk::ImageSize kImageSize{1080, 1920};

// Whole decimal number, surrounding blanks allowed; absent otherwise.
std::optional<int> ParseInt(std::string text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.erase(text.begin());
    while (!text.empty() && blank(text.back())) text.pop_back();
    // from_chars accepts a leading minus but no plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.erase(text.begin());
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, which rejects "12a"; a number too large for
    // int is rejected through the error code.
    if (text.empty() || ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void Example::Start() {
    // The answer may come after this component is gone, so the callback tests its Ref. Both loads
    // below are sent without waiting for it.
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

// Creates the loader once and reuses it, but asks for permissions on every request.
engine::sdk::AdLoader& Example::GetAdNative() {
    if (!loader) loader = engine::sdk::AdNetwork::CreateLoader();
    engine::sdk::AdNetwork::RequestPermissionsIfNecessary();
    return *loader;
}

// The host activity is looked up on first use and the same object serves every later show.
const engine::sdk::HostActivity& Example::GetActivity() {
    if (!activity)
        activity = std::make_unique<engine::sdk::HostActivity>(engine::sdk::HostActivity::Current());
    return *activity;
}

std::string Example::OverrideText(const char* path) {
    engine::Object* o = GetObject()->GetEngine()->Find(path);
    // A missing object or input field reads as empty text, just like a field left blank.
    auto* field = o ? o->GetComponent<engine::InputField>() : nullptr;
    return field ? field->text : std::string();
}

void Example::LoadExpressBannerAd() {
    // Disposes of the old banner before asking for another, so there is none to show until the new
    // one lands.
    if (mExpressBannerAd) {
        mExpressBannerAd->Dispose();
        mExpressBannerAd.reset();
    }
    const int screenWidth = GetObject()->GetEngine()->ScreenWidth();
    // Absent, unreadable and zero input are treated alike and give way to the default; a negative
    // number is passed on as typed.
    int width = ParseInt(OverrideText("/Canvas/Width")).value_or(0);
    if (width == 0) width = screenWidth;
    int height = ParseInt(OverrideText("/Canvas/Height")).value_or(0);
    // Whole steps of 600: a width of 1300 gives 2 x 90 = 180, and a width below 600 gives 0.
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
    // Logs the unrounded height for the full screen width, 195 for 1300; the request itself uses
    // the size set above.
    engine::Log::Error("SetExpressViewAcceptedSize:" +
                       engine::NumberText::Shortest(static_cast<float>(screenWidth) / 600.0f * 90.0f));
    GetAdNative().LoadBanner(request, std::make_shared<ExpressAdListener>(this, 1));
}

void Example::ShowExpressBannerAd() {
    if (!mExpressBannerAd) {
        Report(kNotLoaded, kNotLoaded, true);
        return;
    }
    mExpressBannerAd->SetCarouselInterval(kCarouselMs);
    // Fresh listeners for each display, both of kind 1, so that a dislike may destroy the banner.
    auto interaction = std::make_shared<ExpressAdInteractionListener>(this, 1);
    auto dislike = std::make_shared<ExpressAdDislikeCallback>(this, 1);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>(this));
    engine::sdk::AdManager::ShowBanner(GetActivity(), mExpressBannerAd->Handle(), interaction, dislike);
}

void Example::LoadExpressRewardAd() {
    // Any video still held is disposed of first, so calling this gives up a playable one.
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
    GetAdNative().LoadRewardedVideo(request, std::make_shared<RewardVideoAdListener>(this));
}

// A held video plays at once. Otherwise the player gets a tip and a new request goes out; each
// such press sends its own.
void Example::ShowExpressRewardAd() {
    if (rewardAd) {
        rewardAd->Show();
        return;
    }
    main::themain->callTip("网络加载中，请稍后再试");
    LoadExpressRewardAd();
    Report(kNotLoaded, kNotLoaded, true);
}

void Example::DisposeAds() {
    rewardAd.reset();
    // Loops over the addresses of the three pointers, so reset empties the members themselves and
    // a second call finds nothing to destroy. Each ad is taken off the screen through its handle
    // before the reference is dropped.
    for (auto* ad : {&mExpressFeedad, &mExpressBannerAd, &mExpressInterstitialAd}) {
        if (*ad) {
            engine::sdk::AdManager::DestroyBanner((*ad)->Handle());
            ad->reset();
        }
    }
}

// The flag picks the log level only; the status text is written either way.
void Example::Report(const std::string& log, const std::string& status, bool error) {
    if (error)
        engine::Log::Error(log);
    else
        engine::Log::Info(log);
    SetStatus(status);
}

void Example::SetStatus(const std::string& status) {
    information->SetText(status);
}

void Example::Fields(engine::FieldVisitor& v) {
    v.Field("information", information);
    v.Field("bannerCodeId", bannerCodeId);
    v.Field("rewardCodeId", rewardCodeId);
    // Shows whether an ad is held, not the ad itself.
    v.Show("rewardAd", [this] { return nlohmann::json(rewardAd != nullptr); });
    v.Show("mExpressBannerAd", [this] { return nlohmann::json(mExpressBannerAd != nullptr); });
}

}  // namespace game
