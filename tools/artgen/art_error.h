#pragma once
// The one failure type of the picture generator; its message names the file, line or picture.

#include <stdexcept>

namespace artgen {

struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace artgen
