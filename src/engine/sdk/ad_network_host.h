#pragma once
// The ad network's presence in the scene: its settings, its random draws, the queue of its
// events and the layer its overlays are drawn in. Events are delivered from Update, on the
// main loop, one at a time and in order, never inside the call that queued them; overlays
// and app downloads advance first, so an event they raise lands in the same frame.
// A scene may carry the host to set its values; otherwise Acquire makes one at the scene root.
// Keep its object at the scene root: overlays are placed on the design canvas (1080 x 1920).
// Main thread only; it knows nothing of the game.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/sdk/ad_listener_interfaces.h"
#include "engine/sdk/ad_types.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::sdk {

class AdBase;
class AppDownload;
class HostActivity;

class AdNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using InitCallback = std::function<void(bool success, const std::string& message)>;

class AdNetworkHost final : public Component {
    ENGINE_COMPONENT(AdNetworkHost)
public:
    float initLatency = 0.3f;    // seconds until Initialize answers
    float latency = 0.8f;        // seconds from a request to its answer
    float fillRate = 1.0f;       // share of requests answered with ads
    float errorRate = 0.0f;      // share of requests that fail on the way, drawn before the fill
    float videoSeconds = 15.0f;  // length of a rewarded video
    int rewardAmount = 1;        // what a verified reward reports
    std::string rewardName = "reward";
    float downloadSeconds = 4.0f;   // an app download, in game time
    float downloadFailRate = 0.0f;  // share of download attempts that fail halfway
    int seed = 0;                   // 0: a fresh draw sequence every run

    // The host of the engine's scene, made at the scene root (surviving scene changes) if none.
    static AdNetworkHost& Acquire(Engine& engine);
    // The host of Engine::Current(); throws AdNetworkError when no engine runs.
    static AdNetworkHost& Acquire();

    void SetSeed(std::uint64_t value);
    // True with probability `rate`: the network's own generator, not the game's.
    bool Draw(float rate);
    std::int64_t NowMicros() const;
    std::size_t PendingEvents() const { return m_events.size(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;

    // What the network's public calls come down to.
    void Initialize(InitCallback callback);
    void LoadBanner(const AdRequest& request, std::shared_ptr<BannerRequestListener> listener);
    void LoadRewardedVideo(const AdRequest& request, std::shared_ptr<RewardedVideoRequestListener> listener);
    void ShowBanner(const HostActivity& activity, const std::shared_ptr<BannerAd>& ad,
                    std::shared_ptr<BannerInteractionListener> interaction,
                    std::shared_ptr<DislikeListener> dislike);
    void DestroyBanner(const std::shared_ptr<BannerAd>& ad);

    // Queues an event for the main loop.
    void Post(std::function<void()> event, double delaySeconds = 0);
    // Queues an event of an ad: dropped if the ad is disposed or freed before delivery.
    void PostFor(std::weak_ptr<const AdBase> ad, std::function<void()> event, double delaySeconds = 0);
    void Track(std::weak_ptr<AppDownload> download) { m_downloads.push_back(std::move(download)); }

    // The object overlays go under, raised above the rest of the scene.
    Object& RaisedLayer();
    // Design-canvas units per screen pixel.
    float CanvasPerPixel() const;

private:
    static std::optional<std::string> RequestFault(const AdRequest& request);
    struct Refusal {
        int code;
        std::string message;
    };
    // How a request is refused, if it is: a bad request, a network failure or no fill.
    std::optional<Refusal> Answer(const AdRequest& request);
    std::size_t DrawCreative();
    void AdvanceOverlays(std::int64_t nowUs);
    // Tells the engine when the next event, overlay change or download step is due.
    void RequestNextFrame(std::int64_t nowUs);
    void DeliverDue(std::int64_t nowUs);

    std::mt19937_64 m_random;
    std::uint64_t m_nextSeq = 0;
    std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> m_events;  // (due, order)
    std::vector<std::weak_ptr<AppDownload>> m_downloads;
};

}  // namespace engine::sdk
