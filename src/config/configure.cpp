/*
 * Starts both table loads, then queues an operation that waits until both report ready before
 * running the callback.
 */
#include "config/configure.h"

#include <memory>

#include "config/level_def_manager.h"
#include "config/shop_def_manager.h"
#include "framework/async_operation_manager.h"
#include "framework/single_instance.h"

namespace Config {

void Configure::LoadConfigure(std::function<void()> onCompleted) {
    // Must be read before `onCompleted` is moved into the completion lambda below.
    const bool isAsync = static_cast<bool>(onCompleted);
    auto levels = Utils::SingleInstance<LevelDefManager>::instance();
    auto shop = Utils::SingleInstance<ShopDefManager>::instance();
    levels->LoadFile(isAsync);
    shop->LoadFile(isAsync);
    auto operation = std::make_shared<Utils::BaseAsyncOperation>(
        [levels, shop] { return levels->HasReady() && shop->HasReady(); },
        [onCompleted = std::move(onCompleted)] {
            // The operation is queued even without a callback, and calling an empty std::function
            // would throw.
            if (onCompleted) onCompleted();
        });
    Utils::MonoSingleton<Utils::AsyncOperationManager>::instance()->Add(operation);
}

}  // namespace Config
