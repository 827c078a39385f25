#pragma once
// Base of the ad network's on-screen overlays. The network's host advances them once a frame,
// before it delivers events; they never advance themselves.

#include <cstdint>

#include "engine/core/component.h"

namespace engine::sdk {

class AdView : public Component {
public:
    virtual void Advance(std::int64_t nowUs) = 0;
};

}  // namespace engine::sdk
