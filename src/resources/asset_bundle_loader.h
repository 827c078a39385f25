#pragma once
// One asset bundle of the streaming assets folder: opened once, at once or on the bundle worker;
// its assets loaded by name, at once or on the worker, and cached (absent results too). Requests
// made while an asynchronous open runs wait for it and then load at once. Asynchronous steps
// finish through the operation manager's fixed-step pass, so every callback runs on the main
// thread. Work in flight keeps the loader's state alive: dropping a loader loses no callback.
// Damaged bundles and assets are logged at error level and count as absent.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/io/bundle.h"

namespace Utils {

// The platform's request may say done a little early; it counts only past 0.9 progress.
bool IsRequestFinished(bool isDone, float progress);

// The asset kind an asynchronous load asks for; engine::Asset asks for any.
template <class T>
std::optional<engine::AssetType> AssetKindOf() {
    if constexpr (std::is_same_v<T, engine::Asset>)
        return std::nullopt;
    else
        return T::kType;
}

class AssetBundleLoader {
public:
    enum class LoaderState : std::int32_t { None = 0, Async = 1, Normal = 2, Failed = 3 };
    using BundlePtr = std::shared_ptr<engine::Bundle>;
    using AssetCallback = std::function<void(engine::AssetPtr)>;

    AssetBundleLoader();
    ~AssetBundleLoader();
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // Does nothing (and calls nothing) while the bundle is open. With `async`, `complete` is required.
    void LoadBundle(const std::string& bundleName, bool async, std::function<void(BundlePtr)> complete);

    // `complete` gets the asset as a T, absent when missing, damaged or of another kind.
    template <class T>
    void LoadResource(const std::string& resourceName, bool async,
                      std::function<void(std::shared_ptr<const T>)> complete) {
        LoadAnyResource(resourceName, async, AssetKindOf<T>(),
                        [complete = std::move(complete)](engine::AssetPtr asset) {
                            complete(std::dynamic_pointer_cast<const T>(asset));
                        });
    }

    // Empties the asset cache.
    void Dispose();
    // Closes the bundle; assets already loaded stay alive.
    void Release();

    LoaderState State() const;

private:
    struct Core;
    void LoadAnyResource(const std::string& resourceName, bool async, std::optional<engine::AssetType> kind,
                         AssetCallback complete);

    std::shared_ptr<Core> m_core;
};

}  // namespace Utils
