#pragma once
// Start-up loading of the two definition tables. Both are complete when LoadConfigure returns;
// the completion callback (if any) runs in the operation manager's next fixed-step pass.

#include <functional>

namespace Config {

// How the game loads them: read before the call returns, with no completion to call back.
enum class Loading { Synchronous };

class Configure {
public:
    // A table fault throws before the completion operation is registered.
    static void LoadConfigure(std::function<void()> onCompleted);
    static void LoadConfigure(Loading) { LoadConfigure(std::function<void()>()); }
};

}  // namespace Config
