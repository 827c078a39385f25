#pragma once
// What banners and rewarded videos of the ad network share: the request they answer, their
// creative, their download listener and app download, their overlay while on screen, and
// disposal. Ads are made by the network only; the caller holds them by shared_ptr.
// Main thread only.

#include <cstddef>
#include <memory>

#include "engine/core/live.h"
#include "engine/core/object.h"
#include "engine/sdk/ad_catalogue.h"
#include "engine/sdk/ad_listener_interfaces.h"
#include "engine/sdk/ad_types.h"
#include "engine/sdk/app_download.h"

namespace engine::sdk {

class AdNetworkHost;

class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    void SetDownloadListener(std::shared_ptr<DownloadListener> listener);
    // Takes the ad off screen and silences it: nothing it queued or would queue is delivered.
    void Dispose();
    bool Disposed() const { return m_disposed; }

    const AdRequest& Request() const { return m_request; }
    const AdCreative& Creative() const;
    // Its overlay while on screen, else null.
    Object* View() const { return m_view.Get(); }
    // The app download started from it, if any.
    const AppDownload* Download() const { return m_download.get(); }
    // The network that made it; null once that host is gone.
    AdNetworkHost* Host() const;

protected:
    AdBase(AdNetworkHost& host, AdRequest request, std::size_t creative);

    void TapDownloadArea();
    void DropView();

    Ref<AdNetworkHost> m_host;
    AdRequest m_request;
    std::size_t m_creative;
    bool m_disposed = false;
    std::shared_ptr<DownloadListener> m_downloadListener;
    std::shared_ptr<AppDownload> m_download;
    Ref<Object> m_view;
};

}  // namespace engine::sdk
