#pragma once
// Plain values of the in-process ad network: requests, sizes, error codes and download
// progress. No behaviour here, and nothing that knows about any game.

#include <cstdint>
#include <string>

namespace engine::sdk {

enum class AdOrientation { Vertical, Horizontal };

// Screen pixels; a zero lets the network choose.
struct ViewSize {
    float width = 0, height = 0;
};

struct ImageSize {
    int width = 0, height = 0;
};

// One ad request ("slot"): what the caller accepts and who asks.
struct AdRequest {
    std::string codeSlotId;
    ViewSize bannerViewSize;
    bool supportDeepLink = false;
    ImageSize imageSize;
    int adCount = 1;
    AdOrientation orientation = AdOrientation::Vertical;
    std::string userId;
    std::string mediaExtra;
};

// Codes passed to the error and render-failed events.
namespace AdErrorCode {
inline constexpr int NoFill = 1001;      // the network had no ad for this request
inline constexpr int Network = 1002;     // the request failed on the way
inline constexpr int BadRequest = 1003;  // empty code-slot id or a negative ad count
inline constexpr int NoActivity = 1004;  // no live host activity of this network's scene to draw in
inline constexpr int Released = 1005;    // the ad was disposed or destroyed before it was shown
}  // namespace AdErrorCode

struct DownloadProgress {
    std::int64_t totalBytes = 0;
    std::int64_t receivedBytes = 0;
    std::string fileName;
    std::string appName;
};

}  // namespace engine::sdk
