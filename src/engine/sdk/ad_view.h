#pragma once
// Base of the ad network's on-screen overlays. The network's host advances them once a frame,
// before it delivers events; they never advance themselves.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"

namespace engine::sdk {

class AdView : public Component {
public:
    virtual void Advance(std::int64_t nowUs) = 0;
    // Game time until the overlay changes by itself; absent when it only answers taps.
    virtual std::optional<std::int64_t> MicrosUntilChange(std::int64_t nowUs) const = 0;
};

}  // namespace engine::sdk
