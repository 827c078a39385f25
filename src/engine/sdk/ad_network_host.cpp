/*
 * Runs the ad network inside the scene. A request draws its outcome at once, and its answer waits
 * in a queue ordered by due time and then by sequence number. Update reads the clock once,
 * advances overlays and downloads, delivers what is due and last asks the engine for the next
 * frame, so that request also covers events queued by the handlers just run.
 */
#include "engine/sdk/ad_network_host.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_catalogue.h"
#include "engine/sdk/ad_view.h"
#include "engine/sdk/app_download.h"
#include "engine/sdk/banner_ad.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/host_activity.h"
#include "engine/sdk/overlay_widgets.h"
#include "engine/sdk/rewarded_video_ad.h"

namespace engine::sdk {

AdNetworkHost& AdNetworkHost::Acquire(Engine& engine) {
    if (AdNetworkHost* host = engine.FindObjectOfType<AdNetworkHost>()) return *host;
    Object* object = engine.CreateObject("AdNetwork");
    object->survivesSceneChange = true;
    return *object->AddComponent<AdNetworkHost>();
}

AdNetworkHost& AdNetworkHost::Acquire() {
    Engine* engine = Engine::Current();
    if (!engine) throw AdNetworkError("ad network: no engine is running to deliver its events");
    return Acquire(*engine);
}

void AdNetworkHost::Fields(FieldVisitor& v) {
    v.Field("initLatency", initLatency);
    v.Field("latency", latency);
    v.Field("fillRate", fillRate);
    v.Field("errorRate", errorRate);
    v.Field("videoSeconds", videoSeconds);
    v.Field("rewardAmount", rewardAmount);
    v.Field("rewardName", rewardName);
    v.Field("downloadSeconds", downloadSeconds);
    v.Field("downloadFailRate", downloadFailRate);
    v.Field("seed", seed);
    v.Show("pendingEvents", [this] { return nlohmann::json(m_events.size()); });
}

void AdNetworkHost::Awake() {
    // A negative seed wraps to a large unsigned value and gives as repeatable a sequence as a
    // positive one.
    SetSeed(seed != 0 ? static_cast<std::uint64_t>(seed) : std::random_device{}());
}

void AdNetworkHost::SetSeed(std::uint64_t value) {
    m_random.seed(value);
}

bool AdNetworkHost::Draw(float rate) {
    // The top 53 bits scaled by 2^-53 give a value from 0 up to, but not including, 1. A rate of 1
    // therefore always passes and a rate of 0 never does.
    const double unit = static_cast<double>(m_random() >> 11) * 0x1.0p-53;
    return unit < static_cast<double>(rate);
}

std::size_t AdNetworkHost::DrawCreative() {
    // The catalogue must hold at least one creative, since the remainder by its size picks the
    // index.
    return static_cast<std::size_t>(m_random() % AdCatalogue().size());
}

std::int64_t AdNetworkHost::NowMicros() const {
    Object* object = GetObject();
    Engine* engine = object ? object->GetEngine() : nullptr;
    return engine ? engine->TimeMicros() : 0;
}

float AdNetworkHost::CanvasPerPixel() const {
    Object* object = GetObject();
    Engine* engine = object ? object->GetEngine() : nullptr;
    if (!engine || engine->ScreenWidth() <= 0 || engine->ScreenHeight() <= 0) return 1;
    // The tighter of the two ratios decides, so the whole canvas fits. A 540 x 1200 screen gives
    // 0.5 across and 0.625 down; 0.5 wins, and one pixel is worth 2 canvas units.
    const float fit = std::min(static_cast<float>(engine->ScreenWidth()) / overlay::kCanvasWidth,
                               static_cast<float>(engine->ScreenHeight()) / overlay::kCanvasHeight);
    return 1 / fit;
}

Object& AdNetworkHost::RaisedLayer() {
    Object& layer = *GetObject();
    // Being the parent's last child is what counts as raised. The layer is attached to the same
    // parent again only when another child comes after it.
    if (Object* parent = layer.Parent(); parent && parent->Children().back().get() != &layer)
        layer.SetParent(parent);
    return layer;
}

void AdNetworkHost::Post(std::function<void()> event, double delaySeconds) {
    // Seconds become whole microseconds, 0.8 giving 800,000, and a negative delay counts as none.
    // The sequence number in the key keeps events with the same due time in the order they were
    // queued.
    const std::int64_t delayUs = std::max<std::int64_t>(0, std::llround(delaySeconds * 1e6));
    m_events.emplace(std::make_pair(NowMicros() + delayUs, m_nextSeq++), std::move(event));
    if (Engine* engine = GetObject() ? GetObject()->GetEngine() : nullptr)
        engine->RequestFrameWithin(delayUs);
}

void AdNetworkHost::PostFor(std::weak_ptr<const AdBase> ad, std::function<void()> event,
                            double delaySeconds) {
    Post(
        [ad = std::move(ad), event = std::move(event)] {
            // The ad is checked at delivery, not when the event is queued, and the lock keeps it
            // alive while the event runs.
            std::shared_ptr<const AdBase> live = ad.lock();
            if (live && !live->Disposed()) event();
        },
        delaySeconds);
}

void AdNetworkHost::Update(float) {
    const std::int64_t now = NowMicros();
    AdvanceOverlays(now);
    DeliverDue(now);
    RequestNextFrame(now);
}

void AdNetworkHost::RequestNextFrame(std::int64_t nowUs) {
    Engine* engine = GetObject()->GetEngine();
    if (!engine) return;
    const auto request = [engine](std::optional<std::int64_t> us) {
        if (us) engine->RequestFrameWithin(*us);
    };
    // The map is sorted by due time, so its first entry is the earliest event and the others need
    // no look.
    if (!m_events.empty()) request(m_events.begin()->first.first - nowUs);
    std::vector<AdView*> views;
    GetObject()->GetComponentsInChildren(views);
    for (AdView* view : views)
        if (view->IsAlive()) request(view->MicrosUntilChange(nowUs));
    for (const auto& weak : m_downloads)
        if (std::shared_ptr<AppDownload> download = weak.lock()) request(download->MicrosUntilChange(nowUs));
}

void AdNetworkHost::AdvanceOverlays(std::int64_t nowUs) {
    std::vector<AdView*> views;
    GetObject()->GetComponentsInChildren(views);
    // The list is gathered before the first Advance, so a view may have died by the time its turn
    // comes.
    for (AdView* view : views)
        if (view->IsAlive()) view->Advance(nowUs);

    std::erase_if(m_downloads, [](const std::weak_ptr<AppDownload>& d) { return d.expired(); });
    // The host holds downloads weakly and forgets the expired ones here. Looping over a copy keeps
    // the iteration valid even if Track adds to the list meanwhile.
    const std::vector<std::weak_ptr<AppDownload>> downloads = m_downloads;
    for (const auto& weak : downloads)
        if (std::shared_ptr<AppDownload> download = weak.lock()) download->Advance(*this, nowUs);
}

void AdNetworkHost::DeliverDue(std::int64_t nowUs) {
    // Events queued while delivering wait for the next frame, so a handler cannot spin the loop.
    const std::uint64_t limit = m_nextSeq;
    Engine* engine = GetObject()->GetEngine();
    Ref<AdNetworkHost> self(this);
    while (self && !m_events.empty()) {
        auto first = m_events.begin();
        // Stopping at the first event that may not run yet is enough. One queued during this pass
        // is due no earlier than now, so it sorts behind the older events that are due.
        if (first->first.first > nowUs || first->first.second >= limit) break;
        std::function<void()> event = std::move(first->second);
        // The event leaves the queue before it runs, so its handler can post new events and is not
        // called a second time.
        m_events.erase(first);
        engine->Guarded(*this, "an ad network event", event);
    }
}

std::optional<std::string> AdNetworkHost::RequestFault(const AdRequest& request) {
    if (request.codeSlotId.empty()) return "ad request has no code-slot id";
    if (request.adCount < 0) return "ad request asks for a negative ad count";
    return std::nullopt;
}

void AdNetworkHost::Initialize(InitCallback callback) {
    if (!callback) return;
    Post([callback = std::move(callback)] { callback(true, "ad network ready"); }, initLatency);
}

// A faulty request is refused as such whatever the draws say, and a network failure comes before a
// missing fill. The fill rate thus applies to what the error rate lets through: with both at 0.5,
// about half of the valid requests fail on the network, a quarter find no ad and a quarter are
// filled.
std::optional<AdNetworkHost::Refusal> AdNetworkHost::Answer(const AdRequest& request) {
    // Both draws happen for every request, so one rate does not shift the other's sequence.
    const bool failed = Draw(errorRate);
    const bool filled = Draw(fillRate);
    if (std::optional<std::string> fault = RequestFault(request))
        return Refusal{AdErrorCode::BadRequest, *fault};
    if (failed) return Refusal{AdErrorCode::Network, "ad request failed on the network"};
    if (!filled) return Refusal{AdErrorCode::NoFill, "no ad to show for " + request.codeSlotId};
    return std::nullopt;
}

void AdNetworkHost::LoadBanner(const AdRequest& request, std::shared_ptr<BannerRequestListener> listener) {
    // Drawn before the listener check, so a request without a listener still moves the random
    // sequence on.
    const std::optional<Refusal> refusal = Answer(request);
    if (!listener) return;
    if (refusal) {
        Post([listener, r = *refusal] { listener->OnError(r.code, r.message); }, latency);
        return;
    }
    std::vector<std::shared_ptr<BannerAd>> ads;
    // Each ad draws its own creative, so one answer may hold the same creative twice. The queued
    // event owns the ads until it is delivered.
    for (int i = 0; i < request.adCount; ++i)
        ads.push_back(std::make_shared<BannerAd>(*this, request, DrawCreative()));
    Post([listener, ads = std::move(ads)] { listener->OnLoaded(ads); }, latency);
}

void AdNetworkHost::LoadRewardedVideo(const AdRequest& request,
                                      std::shared_ptr<RewardedVideoRequestListener> listener) {
    const std::optional<Refusal> refusal = Answer(request);
    if (!listener) return;
    if (refusal) {
        Post([listener, r = *refusal] { listener->OnError(r.code, r.message); }, latency);
        return;
    }
    auto ad = std::make_shared<RewardedVideoAd>(*this, request, DrawCreative());
    Post([listener, ad] { listener->OnLoaded(ad); }, latency);
    // Both events have the same latency; being queued second is what puts OnCached after OnLoaded.
    Post([listener] { listener->OnCached(); }, latency);
}

void AdNetworkHost::ShowBanner(const HostActivity& activity, const std::shared_ptr<BannerAd>& ad,
                               std::shared_ptr<BannerInteractionListener> interaction,
                               std::shared_ptr<DislikeListener> dislike) {
    auto renderFailed = [this, &interaction](int code, std::string message) {
        // Post is used here because PostFor would drop the event for a disposed banner, which is
        // one of the failures to report.
        if (interaction)
            Post([interaction, code, message = std::move(message)] {
                interaction->OnRenderFailed(code, message);
            });
    };
    if (ad->Disposed()) return renderFailed(AdErrorCode::Released, "banner was disposed");
    Object* sceneRoot = activity.SceneRoot();
    // The activity must belong to the scene this host lives in, so both have to share the same
    // root object.
    if (!sceneRoot || sceneRoot != GetObject()->Root())
        return renderFailed(AdErrorCode::NoActivity, "no live host activity for this banner");

    // An earlier card goes first, so a banner shown again does not end up with two.
    ad->DropView();
    BannerView::Build(*this, ad, interaction, std::move(dislike));
    if (interaction) {
        // These events are tied to the ad: if it is disposed before the next delivery, neither
        // arrives.
        PostFor(ad, [interaction] { interaction->OnShown(); });
        PostFor(ad, [interaction] { interaction->OnRenderSucceeded(); });
    }
    if (ad->m_downloadListener) PostFor(ad, [listener = ad->m_downloadListener] { listener->OnIdle(); });
}

void AdNetworkHost::DestroyBanner(const std::shared_ptr<BannerAd>& ad) {
    // The card is removed while the ad is still undisposed. Once it is disposed, events waiting
    // through PostFor are dropped at delivery.
    if (Object* card = ad->View())
        if (BannerView* view = card->GetComponent<BannerView>()) view->Remove();
    ad->Dispose();
}

}  // namespace engine::sdk
