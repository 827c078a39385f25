#pragma once
// The one error of bundle files: a damaged or unwritable bundle. The message names the file,
// and the asset or field where it applies. A missing file or asset is not an error but absent.

#include <stdexcept>

namespace engine {

class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
