#pragma once
// The simulated download of an advertised app: a tap on the ad starts it, a tap while it runs
// pauses it, a tap while paused or failed resumes or retries it. It runs in game time, is
// advanced by the network's host and reports through the ad's download listener. It never
// touches the disk or the network.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/sdk/ad_catalogue.h"
#include "engine/sdk/ad_listener_interfaces.h"

namespace engine::sdk {

class AdBase;
class AdNetworkHost;

class AppDownload {
public:
    enum class State { Idle, Active, Paused, Failed, Finished, Installed };

    AppDownload(std::weak_ptr<const AdBase> owner, const AdCreative& creative);

    void SetListener(std::shared_ptr<DownloadListener> listener) { m_listener = std::move(listener); }
    void Tap(AdNetworkHost& host);
    void Advance(AdNetworkHost& host, std::int64_t nowUs);
    // Game time until the download changes state by itself; absent when it waits for a tap.
    std::optional<std::int64_t> MicrosUntilChange(std::int64_t nowUs) const;

    State GetState() const { return m_state; }
    DownloadProgress Progress() const;

private:
    void Notify(AdNetworkHost& host, void (DownloadListener::*event)(const DownloadProgress&));

    std::weak_ptr<const AdBase> m_owner;
    std::shared_ptr<DownloadListener> m_listener;
    State m_state = State::Idle;
    DownloadProgress m_progress;
    std::int64_t m_totalUs = 1;
    std::int64_t m_doneUs = 0;
    std::int64_t m_failAtUs = -1;  // -1: this attempt succeeds
    std::int64_t m_lastUs = 0;
    std::int64_t m_finishedAtUs = 0;
};

}  // namespace engine::sdk
