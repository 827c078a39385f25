/*
 * Finds the bundle that holds a named resource and keeps one loader for each bundle in use. Init
 * reads the manifest and the index, which fills _dic with the owner of each full name.
 * GetAssetBundleLoader then looks a name up there, starts the bundle's dependencies and returns
 * its loader from _bundleDic. Free empties the asset caches and keeps the loaders, while Dispose
 * drops the loaders, the manifest and the lookup, so names are unknown until Init runs again.
 */
#include "resources/resource_manager.h"

#include "engine/core/log.h"
#include "engine/io/prefab_asset.h"
#include "resources/resource_index.h"

namespace Utils {
namespace {
constexpr const char* kIconAtlas = "UIIcons";
constexpr const char* kIconAtlasSuffix = "spriteatlas";

// Stands in where nobody waits for the bundle: an asynchronous open calls its callback without
// testing it, so an empty function would not do.
void Ignore(const AssetBundleLoader::BundlePtr&) {}
}  // namespace

ResourceManager::ResourceManager() : _mode(ResourceLoadMode::Pack) {
    Init();
}

// In a mode other than Pack the lookup stays empty, so no name leads to a bundle.
void ResourceManager::Init() {
    _dic.clear();
    _bundleDic.clear();
    _dicResourceList.clear();
    if (_mode != ResourceLoadMode::Pack) return;
    _manifest = std::make_unique<AssetManifestData>();
    _manifest->LoadManifest();

    AssetBundleLoader indexLoader;
    // The open is synchronous, so the callback runs inside this call: capturing `this` needs no
    // lifetime care, and an exception thrown there leaves Init directly.
    indexLoader.LoadBundle(kResourceListName, false, [this](AssetBundleLoader::BundlePtr bundle) {
        if (!bundle)
            throw ResourceError(std::string("no bundle named ") + kResourceListName +
                                " in the streaming assets folder");
        ReadIndex(bundle);
    });
    indexLoader.Release();
}

// A bundle that yields no index asset leaves the lookup empty without an error; an asset of
// another type throws.
void ResourceManager::ReadIndex(const AssetBundleLoader::BundlePtr& bundle) {
    const engine::AssetPtr asset = bundle->LoadAsset(kResourceListName);
    if (!asset) return;
    const auto text = std::dynamic_pointer_cast<const engine::TextAsset>(asset);
    if (!text)
        throw ResourceError(bundle->File().string() + ": " + kResourceListName + " is not a text asset");
    for (ResourceListMember& member : ParseResourceList(text->Text(), bundle->File().string())) {
        std::vector<std::string>& list = _dicResourceList[member.bundle];
        for (std::string& piece : member.resources) {
            // emplace copies the piece into the key, so it is still intact for the error text and
            // can be moved into the list afterwards. Empty pieces count as names too, and two of
            // them would throw.
            if (!_dic.emplace(piece, member.bundle).second)
                throw ResourceError(bundle->File().string() + ": resource '" + piece +
                                    "' stands twice in the index");
            list.push_back(std::move(piece));
        }
    }
}

// An empty string means the name is not in the index.
std::string ResourceManager::GetBundleName(const std::string& name) const {
    const auto it = _dic.find(name);
    return it == _dic.end() ? std::string() : it->second;
}

// Creates loaders only for bundles that have none. If "ui" needs "shared", the first request makes
// both loaders, "shared" first, and the next one makes none. The loader is returned whether or not
// its bundle has opened. `async` affects only the bundles opened by this call.
AssetBundleLoader* ResourceManager::GetAssetBundleLoader(const std::string& resoureceName, bool async) {
    const std::string bundle = GetBundleName(resoureceName);
    if (bundle.empty()) return nullptr;
    // _manifest is set whenever a name is found: Init loads it before filling _dic, and Dispose
    // clears both, so the return above comes first once they are gone.
    for (const std::string& dependency : _manifest->Find(bundle)) {
        if (_bundleDic.count(dependency)) continue;
        AssetBundleLoader* loader =
            _bundleDic.emplace(dependency, std::make_unique<AssetBundleLoader>()).first->second.get();
        loader->LoadBundle(dependency, async, Ignore);
    }
    if (auto it = _bundleDic.find(bundle); it != _bundleDic.end()) return it->second.get();
    AssetBundleLoader* loader =
        _bundleDic.emplace(bundle, std::make_unique<AssetBundleLoader>()).first->second.get();
    loader->LoadBundle(bundle, async, Ignore);
    return loader;
}

void ResourceManager::LogNotFound(const std::string& fullName) {
    engine::Log::Info("资源" + fullName + "未找到");
}

void ResourceManager::LogLoadFailed(const std::string& fullName) {
    engine::Log::Info("资源" + fullName + "加载失败");
}

// "hero.prefab" gives "hero" and "prefab". There is at least one piece, as text without a dot
// comes back whole.
std::vector<std::string> ResourceManager::SplitAtDots(const std::string& fullName) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = fullName.find('.', start);
        pieces.push_back(fullName.substr(start, dot - start));
        if (dot == std::string::npos) return pieces;
        start = dot + 1;
    }
}

// This and the next three loaders each tie an asset type to a suffix; the two text loaders differ
// in the suffix alone.
void ResourceManager::LoadGameObject(const std::string& name, Callback<engine::PrefabAsset> callback,
                                     bool async) {
    LoadAsset<engine::PrefabAsset>(name, "prefab", std::move(callback), async);
}

void ResourceManager::LoadAudioClip(const std::string& name, Callback<engine::SoundClip> callback,
                                    bool async) {
    LoadAsset<engine::SoundClip>(name, "mp3", std::move(callback), async);
}

void ResourceManager::LoadTextAsset(const std::string& name, Callback<engine::TextAsset> callback,
                                    bool async) {
    LoadAsset<engine::TextAsset>(name, "bytes", std::move(callback), async);
}

void ResourceManager::LoadXMLAsset(const std::string& name, Callback<engine::TextAsset> callback,
                                   bool async) {
    LoadAsset<engine::TextAsset>(name, "xml", std::move(callback), async);
}

// Icons share one atlas, so `name` picks a sprite inside it and is not looked up in the index. The
// callback is not called when the atlas is absent.
void ResourceManager::LoadIconAsset(const std::string& name, std::function<void(engine::Sprite)> callback,
                                    bool async) {
    LoadAsset<engine::SpriteAtlas>(
        kIconAtlas, kIconAtlasSuffix,
        [name, callback = std::move(callback)](std::shared_ptr<const engine::SpriteAtlas> atlas) {
            if (atlas) callback(atlas->GetSprite(name));
        },
        async);
}

// Works on the whole bundle, not just the one text: its loader is dropped, and the next request
// for anything in that bundle makes a new one.
void ResourceManager::DelTextAsset(const std::string& name) {
    const std::string fullName = name + ".bytes";
    if (_mode != ResourceLoadMode::Pack) return;
    AssetBundleLoader* loader = GetAssetBundleLoader(fullName, true);
    if (!loader) return;
    loader->Release();
    loader->Dispose();
    // Comes last because _bundleDic owns the loader and erasing the entry destroys it.
    _bundleDic.erase(GetBundleName(fullName));
}

void ResourceManager::Dispose() {
    _manifest.reset();
    _dic.clear();
    for (auto& [bundle, loader] : _bundleDic) loader->Dispose();
    _bundleDic.clear();
}

// The bundles stay open, so a later load reads the asset again without reopening anything.
void ResourceManager::Free() {
    for (auto& [bundle, loader] : _bundleDic) loader->Dispose();
}

}  // namespace Utils
