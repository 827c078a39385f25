/*
 * Keeps an ad's listener, app download and on-screen view in step until disposal. The download is
 * made on the first tap and reused by later ones; a listener set earlier is handed over then, one
 * set later goes straight to it. Disposal raises a flag that turns later taps and listener changes
 * into no-ops.
 */
#include "engine/sdk/ad_base.h"

#include "engine/core/engine.h"
#include "engine/sdk/ad_network_host.h"

namespace engine::sdk {

AdBase::AdBase(AdNetworkHost& host, AdRequest request, std::size_t creative)
    : m_host(&host), m_request(std::move(request)), m_creative(creative % AdCatalogue().size()) {}

const AdCreative& AdBase::Creative() const {
    return AdCatalogue()[m_creative];
}

AdNetworkHost* AdBase::Host() const {
    return m_host.Get();
}

void AdBase::SetDownloadListener(std::shared_ptr<DownloadListener> listener) {
    if (m_disposed) return;
    m_downloadListener = std::move(listener);
    if (m_download) m_download->SetListener(m_downloadListener);
}

void AdBase::Dispose() {
    m_disposed = true;
    DropView();
    m_download.reset();
    m_downloadListener.reset();
}

void AdBase::TapDownloadArea() {
    AdNetworkHost* host = Host();
    if (!host || m_disposed) return;
    if (!m_download) {
        // The download gets only a weak pointer back, so the ad and its download do not keep each
        // other alive.
        m_download = std::make_shared<AppDownload>(weak_from_this(), Creative());
        m_download->SetListener(m_downloadListener);
        host->Track(m_download);
    }
    m_download->Tap(*host);
}

void AdBase::DropView() {
    if (Object* view = m_view.Get())
        if (Engine* engine = view->GetEngine()) engine->Destroy(view);
    m_view.Reset();
}

}  // namespace engine::sdk
