#pragma once
// The prefab asset of a bundle: one object tree of the scene and prefab JSON format.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/io/bundle_assets.h"

namespace engine {

class PrefabAsset final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Prefab;
    PrefabAsset(std::string name, nlohmann::json tree)
        : Asset(std::move(name), kType), m_tree(std::move(tree)) {}
    // One object tree of the scene format; never placed in a scene itself.
    const nlohmann::json& Tree() const { return m_tree; }

private:
    nlohmann::json m_tree;
};

}  // namespace engine
