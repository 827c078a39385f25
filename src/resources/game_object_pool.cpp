/*
 * Keeps a registry from resource name to the placed copy of its prefab. A request for an
 * unregistered name goes to the resource manager, whose answer leads to Place, which builds and
 * registers the copy before handing it to the caller. Unloading hides the copy and, on demand,
 * destroys and unregisters it.
 */
#include "resources/game_object_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefab_asset.h"
#include "engine/io/scene_loader.h"
#include "resources/resource_manager.h"

namespace Utils {

void GameObjectPool::LoadUniqueGameObject(const std::string& resourceName,
                                          std::function<void(engine::Object*)> action) {
    if (auto it = dicUniqueGameObjects.find(resourceName); it != dicUniqueGameObjects.end()) {
        action(it->second.Get());
        return;
    }
    SingleInstance<ResourceManager>::instance()->LoadGameObject(
        resourceName,
        [self = shared_from_this(), resourceName,
         action = std::move(action)](std::shared_ptr<const engine::PrefabAsset> prefab) {
            if (prefab) self->Place(resourceName, prefab->Tree(), action);
        },
        true);
}

// Runs when a prefab has arrived. Without a current engine, or when the prefab cannot be built,
// nothing is registered, so a later request loads it again.
void GameObjectPool::Place(const std::string& resourceName, const nlohmann::json& prefab,
                           const std::function<void(engine::Object*)>& action) {
    // An overlapping load of the same name finished first: share its copy.
    if (auto it = dicUniqueGameObjects.find(resourceName); it != dicUniqueGameObjects.end()) {
        action(it->second.Get());
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine::Object* copy = nullptr;
    try {
        copy = engine::LoadPrefab(*engine, prefab, nullptr, resourceName + ".prefab");
    } catch (const engine::SceneError& e) {
        engine::Log::Error(std::string("GameObjectPool: ") + e.what());
        return;
    }
    copy->SetName(resourceName);
    // Registered before `action` runs, so a request for the same name from inside it gets this
    // copy instead of starting another load.
    dicUniqueGameObjects[resourceName] = copy;
    action(copy);
}

// With `destroy` false the copy stays registered but inactive, and a later load hands it out
// without activating it; showing it again is up to the caller.
void GameObjectPool::UnloadUniqueGameObject(const std::string& resourceName, bool destroy) {
    const auto it = dicUniqueGameObjects.find(resourceName);
    if (it == dicUniqueGameObjects.end()) {
        engine::Log::Error("GameObjectPool Unload " + resourceName + "失败");
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!uniqueGameObjectsContainer && engine)
        uniqueGameObjectsContainer = engine->CreateObject(kContainerName);
    engine::Object* object = it->second.Get();
    if (object) object->SetActive(false);
    if (destroy) {
        if (object && engine) engine->Destroy(object);
        // Erased even when the object is already gone, so the next request places a new copy.
        dicUniqueGameObjects.erase(it);
    }
}

}  // namespace Utils
