#pragma once
// At most one live copy of each named prefab: the first request loads the prefab through the
// resource manager (always asynchronously), places a copy at the scene root and registers it;
// later requests get the registered copy, also while an earlier load of the name is running.
// Unloading hides the copy and may destroy it. The scene owns the copies. Main thread only;
// reach it through SingleInstance<GameObjectPool>::instance(), which owns it.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/live.h"
#include "engine/core/object.h"
#include "framework/single_instance.h"

namespace Utils {

class GameObjectPool : public SingleInstance<GameObjectPool>,
                       public std::enable_shared_from_this<GameObjectPool> {
public:
    static constexpr const char* kContainerName = "UniqueGameObjectsContainer";

    GameObjectPool() = default;

    // `action` is required; it is not called when the prefab cannot be found, loaded or placed.
    void LoadUniqueGameObject(const std::string& resourceName, std::function<void(engine::Object*)> action);
    void UnloadUniqueGameObject(const std::string& resourceName, bool destroy);

private:
    void Place(const std::string& resourceName, const nlohmann::json& prefab,
               const std::function<void(engine::Object*)>& action);

    engine::Ref<engine::Object> uniqueGameObjectsContainer;
    std::unordered_map<std::string, engine::Ref<engine::Object>> dicUniqueGameObjects;
};

}  // namespace Utils
