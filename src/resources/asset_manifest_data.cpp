/*
 * Reads the manifest out of its bundle and answers dependency queries from it; the bundle itself
 * is held only during the load.
 */
#include "resources/asset_manifest_data.h"

#include "engine/core/paths.h"
#include "engine/io/bundle.h"
#include "engine/io/bundle_packer.h"
#include "resources/resource_error.h"

void AssetManifestData::LoadManifest() {
    // Joined as text because "!assets/" must follow the data path directly: "/x/base.apk" gives
    // "/x/base.apk!assets/" and then the bundle name, where a path join would insert a separator.
    const std::string path = engine::Paths::DataPath().string() + "!assets/" + engine::kManifestBundleName;
    std::shared_ptr<engine::Bundle> bundle = engine::Bundle::Open(path);
    if (!bundle) throw Utils::ResourceError(path + ": no manifest bundle");
    m_manifest = std::dynamic_pointer_cast<const engine::BundleManifest>(
        bundle->LoadAsset(engine::kManifestAssetName));
    if (!m_manifest)
        throw Utils::ResourceError(bundle->File().string() + ": no manifest named " +
                                   engine::kManifestAssetName);
}

// Without a loaded manifest the answer is an empty list, the same as for a bundle with no
// dependencies.
std::vector<std::string> AssetManifestData::Find(const std::string& bundleName) const {
    return m_manifest ? m_manifest->GetAllDependencies(bundleName) : std::vector<std::string>{};
}
