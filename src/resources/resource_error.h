#pragma once
// The failure of resource loading that reaches a caller: a missing manifest or index bundle, an
// unreadable index, no operation manager to finish asynchronous work. Names the file or key.

#include <stdexcept>

namespace Utils {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Utils
