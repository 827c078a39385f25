#pragma once
// Singleton of a scene component, found or created on first access of Instance: the first live
// component of kind T in the scene, else a new one on an object "(singleton) <T::kFullName>" that
// survives scene changes. A component of kind T that wakes replaces the instance. Main thread
// only; no lock. Never destroys a surplus component: it reports it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Utils {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        _instance = engine->FindObjectOfType<T>();
        if (engine->FindObjectsOfType<T>().size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening "
                "the scene might fix it.");
            return _instance.Get();
        }
        if (!_instance) {
            engine::Object* holder = engine->CreateObject("(singleton) " + std::string(T::kFullName));
            _instance = holder->AddComponent<T>();
            holder->survivesSceneChange = true;
            engine::Log::Info("[Singleton] An instance of " + std::string(T::kFullName) +
                              " is needed in the scene, so '" + holder->Name() +
                              "' was created to survive scene changes.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " +
                              _instance->GetObject()->Name());
        }
        return _instance.Get();
    }

    void Awake() override { _instance = static_cast<T*>(this); }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Utils
