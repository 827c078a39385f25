#pragma once
// The facade for assets packed into bundles: an asset is asked for by name and kind, found in
// the resource index, its bundle and every bundle that one needs are opened through one loader
// each, and the caller's callback gets it (absent when it is not indexed or cannot be loaded).
// Callbacks run on the main thread: with `async` false before the call returns (unless the
// bundle is still opening for an earlier asynchronous request), otherwise in a later fixed-step
// pass of the operation manager. Every load requires a callback. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/bundle_assets.h"
#include "framework/single_instance.h"
#include "resources/asset_bundle_loader.h"
#include "resources/asset_manifest_data.h"
#include "resources/resource_error.h"

namespace Utils {

enum class ResourceLoadMode : std::int32_t { Fast = 0, Pack = 1 };

class ResourceManager : public SingleInstance<ResourceManager> {
public:
    template <class T>
    using Callback = std::function<void(std::shared_ptr<const T>)>;

    // Loads the manifest and the index: ResourceError (or BundleError) when either is missing
    // or unreadable, or a resource name stands twice in the index.
    ResourceManager();

    void Init();

    void LoadGameObject(const std::string& name, Callback<engine::PrefabAsset> callback, bool async);
    void LoadAudioClip(const std::string& name, Callback<engine::SoundClip> callback, bool async);
    void LoadTextAsset(const std::string& name, Callback<engine::TextAsset> callback, bool async);
    void LoadXMLAsset(const std::string& name, Callback<engine::TextAsset> callback, bool async);
    // The sprite `name` of the atlas "UIIcons"; not called at all when the atlas is absent.
    void LoadIconAsset(const std::string& name, std::function<void(engine::Sprite)> callback, bool async);

    template <class T>
    void LoadAsset(const std::string& name, const std::string& suffix, Callback<T> callback, bool async);
    // Every resource of the bundle `key`, each as a T; nothing when `key` is not an indexed bundle.
    template <class T>
    void LoadAssetByKey(const std::string& key, Callback<T> callback, bool async);

    // Closes the bundle of the text asset `name` and drops its loader; its dependencies stay.
    void DelTextAsset(const std::string& name);
    // Forgets the manifest, the index and every loader; later loads by name report not-found.
    void Dispose();
    // Empties every loader's asset cache.
    void Free();

    std::size_t LoaderCount() const { return _bundleDic.size(); }

private:
    std::string GetBundleName(const std::string& name) const;
    AssetBundleLoader* GetAssetBundleLoader(const std::string& resoureceName, bool async);
    void ReadIndex(const AssetBundleLoader::BundlePtr& bundle);
    static void LogNotFound(const std::string& fullName);
    static void LogLoadFailed(const std::string& fullName);
    static std::vector<std::string> SplitAtDots(const std::string& fullName);

    std::unordered_map<std::string, std::string> _dic;
    std::unordered_map<std::string, std::unique_ptr<AssetBundleLoader>> _bundleDic;
    std::unique_ptr<AssetManifestData> _manifest;
    ResourceLoadMode _mode;
    std::unordered_map<std::string, std::vector<std::string>> _dicResourceList;
};

template <class T>
void ResourceManager::LoadAsset(const std::string& name, const std::string& suffix, Callback<T> callback,
                                bool async) {
    const std::string fullName = name + "." + suffix;
    if (_mode != ResourceLoadMode::Pack) return;
    AssetBundleLoader* loader = GetAssetBundleLoader(fullName, async);
    if (!loader) {
        LogNotFound(fullName);
        callback(nullptr);
        return;
    }
    loader->LoadResource<T>(fullName, async,
                            [fullName, callback = std::move(callback)](std::shared_ptr<const T> asset) {
                                if (!asset) LogLoadFailed(fullName);
                                callback(std::move(asset));
                            });
}

template <class T>
void ResourceManager::LoadAssetByKey(const std::string& key, Callback<T> callback, bool async) {
    const auto list = _dicResourceList.find(key);
    if (list == _dicResourceList.end()) return;
    const std::vector<std::string> names = list->second;
    for (const std::string& fullName : names) {
        const std::vector<std::string> pieces = SplitAtDots(fullName);
        if (pieces.size() < 2)
            throw ResourceError("resource '" + fullName + "' of bundle '" + key + "' has no suffix");
        LoadAsset<T>(pieces[0], pieces[1], callback, async);
    }
}

}  // namespace Utils
