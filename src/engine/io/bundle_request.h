#pragma once
// A bundle open or asset load running on the bundle worker, polled from the main thread: done,
// progress from the bytes read so far (0...1, and 1 once done, whatever the outcome), and at the
// end the result (absent on failure, with the reason in Error()). The worker is the only writer.

#include <atomic>
#include <string>
#include <utility>

namespace engine {

template <class Result>
class BundleRequest {
public:
    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    float Progress() const { return m_progress.load(std::memory_order_relaxed); }
    // Absent until done.
    Result GetResult() const { return IsDone() ? m_result : Result{}; }
    // Empty unless the request ended with a damaged file or asset.
    std::string Error() const { return IsDone() ? m_error : std::string(); }

    // Worker side.
    void SetProgress(float progress) { m_progress.store(progress, std::memory_order_relaxed); }
    void Complete(Result result, std::string error = {}) {
        m_result = std::move(result);
        m_error = std::move(error);
        m_progress.store(1.0f, std::memory_order_relaxed);
        m_done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<float> m_progress{0.0f};
    Result m_result{};
    std::string m_error;
};

}  // namespace engine
