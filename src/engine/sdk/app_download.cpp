/*
 * Simulates an app download as a small state machine with two inputs, taps and elapsed game time.
 * Progress is stored as microseconds done, and byte counts are worked out from it only when asked
 * for. Tap and Advance both move m_lastUs, so their times must come from the same clock. Each
 * state change is posted to the listener through the host.
 */
#include "engine/sdk/app_download.h"

#include <algorithm>
#include <cmath>

#include "engine/core/texts.h"
#include "engine/sdk/ad_network_host.h"

namespace engine::sdk {

namespace {
constexpr std::int64_t kPackageBytes = 24 * 1024 * 1024;
constexpr std::int64_t kInstallUs = 1'000'000;
}  // namespace

AppDownload::AppDownload(std::weak_ptr<const AdBase> owner, const AdCreative& creative)
    : m_owner(std::move(owner)) {
    m_progress.totalBytes = kPackageBytes;
    m_progress.appName = Tr(creative.appName);
    m_progress.fileName = m_progress.appName + ".pkg";
}

// Scales bytes by time done: 5,000,000 of 10,000,000 µs gives 12,582,912 bytes. m_totalUs is at
// least 1 from the start, so the division holds before the first tap too.
DownloadProgress AppDownload::Progress() const {
    DownloadProgress p = m_progress;
    p.receivedBytes = static_cast<std::int64_t>(
        static_cast<double>(kPackageBytes) * static_cast<double>(m_doneUs) / static_cast<double>(m_totalUs));
    return p;
}

void AppDownload::Tap(AdNetworkHost& host) {
    const std::int64_t now = host.NowMicros();
    switch (m_state) {
        case State::Idle:
        case State::Failed:
            m_totalUs =
                std::max<std::int64_t>(1, std::llround(static_cast<double>(host.downloadSeconds) * 1e6));
            m_doneUs = 0;
            // The outcome is drawn once per attempt, and pausing keeps it. A failing attempt stops
            // halfway; -1 means none, because 0 is a real failure point when m_totalUs is 1.
            m_failAtUs = host.Draw(host.downloadFailRate) ? m_totalUs / 2 : -1;
            m_lastUs = now;
            m_state = State::Active;
            Notify(host, &DownloadListener::OnActive);
            break;
        case State::Active:
            // Counts the time up to the tap, which resuming would otherwise drop by resetting
            // m_lastUs. The download may end here, and then the tap pauses nothing.
            Advance(host, now);
            if (m_state != State::Active) break;
            m_state = State::Paused;
            Notify(host, &DownloadListener::OnPaused);
            break;
        case State::Paused:
            m_lastUs = now;
            m_state = State::Active;
            Notify(host, &DownloadListener::OnActive);
            break;
        case State::Finished:
        case State::Installed:
            break;
    }
}

void AppDownload::Advance(AdNetworkHost& host, std::int64_t nowUs) {
    if (m_state == State::Active) {
        m_doneUs += nowUs - m_lastUs;
        m_lastUs = nowUs;
        // Tested before completion, so a late frame that passes both points still fails, at
        // exactly half.
        if (m_failAtUs >= 0 && m_doneUs >= m_failAtUs) {
            m_doneUs = m_failAtUs;
            m_state = State::Failed;
            Notify(host, &DownloadListener::OnFailed);
        } else if (m_doneUs >= m_totalUs) {
            m_doneUs = m_totalUs;
            m_finishedAtUs = nowUs;
            m_state = State::Finished;
            Notify(host, &DownloadListener::OnFinished);
        }
    } else if (m_state == State::Finished && nowUs - m_finishedAtUs >= kInstallUs) {
        m_state = State::Installed;
        Notify(host, &DownloadListener::OnInstalled);
    }
}

std::optional<std::int64_t> AppDownload::MicrosUntilChange(std::int64_t nowUs) const {
    if (m_state == State::Active) {
        const std::int64_t end = m_failAtUs >= 0 ? std::min(m_failAtUs, m_totalUs) : m_totalUs;
        return end - m_doneUs - (nowUs - m_lastUs);
    }
    if (m_state == State::Finished) return kInstallUs - (nowUs - m_finishedAtUs);
    return std::nullopt;
}

void AppDownload::Notify(AdNetworkHost& host, void (DownloadListener::*event)(const DownloadProgress&)) {
    if (!m_listener) return;
    // Progress is copied now, so the listener hears the values of this change even if delivered
    // later.
    host.PostFor(m_owner,
                 [listener = m_listener, progress = Progress(), event] { ((*listener).*event)(progress); });
}

}  // namespace engine::sdk
