#pragma once
// The bundle manifest: which bundles each bundle needs, directly or not. Loaded once from the
// manifest bundle "StreamingAssets" of the streaming assets folder, which is closed again at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/io/bundle_assets.h"

class AssetManifestData {
public:
    // ResourceError when the manifest bundle is missing or holds no manifest; BundleError when
    // it is damaged.
    void LoadManifest();
    // Every bundle `bundleName` needs, dependencies first; empty when it needs none.
    std::vector<std::string> Find(const std::string& bundleName) const;

private:
    std::shared_ptr<const engine::BundleManifest> m_manifest;
};

namespace Utils {
using ::AssetManifestData;
}
