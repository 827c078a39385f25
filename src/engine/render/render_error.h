#pragma once
// The error every drawing failure throws: no window, no renderer, no font, no render target.
// The message names what failed and SDL's own reason.

#include <stdexcept>
#include <string>

namespace engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The video system found no display to open a window on.
class NoDisplayError : public RenderError {
public:
    using RenderError::RenderError;
};

}  // namespace engine
