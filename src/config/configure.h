#pragma once
// Start-up loading of the two definition tables. Both are complete when LoadConfigure returns;
// the completion callback (if any) runs in the operation manager's next fixed-step pass.

#include <functional>

namespace Config {

class Configure {
public:
    // A table fault throws before the completion operation is registered.
    static void LoadConfigure(std::function<void()> onCompleted);
};

}  // namespace Config
