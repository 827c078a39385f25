#pragma once
// Clips its object and everything below it to the object's rect, e.g. a scroll area, in what is
// drawn and in what takes a tap. Masks inside masks clip to the overlap. Holds nothing; the scene
// drawer reads it.

#include "engine/core/component.h"

namespace engine {

class RectMask final : public Component {
    ENGINE_COMPONENT(RectMask)
public:
    bool ClipsHits() const override { return true; }
};

}  // namespace engine
