#pragma once
// Singleton of a scene component: the first component of kind T that wakes registers itself,
// and GetInstance finds or creates one (on an object named T::kFullName) when none is
// registered. Init runs once per registered instance. One lock per specialisation.

#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Utils {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* GetInstance() {
        std::lock_guard lock(s_lock_instance);
        if (instanceIsNull || !s_Instance) {
            engine::Engine* engine = engine::Engine::Current();
            if (!engine) return nullptr;
            T* found = engine->FindObjectOfType<T>();
            if (!found) found = engine->CreateObject(T::kFullName)->template AddComponent<T>();
            found->InitInstance();
        }
        return s_Instance.Get();
    }
    static T* instance() { return GetInstance(); }

    static engine::Object* FindGameObjectOrCreate(const std::string& tname) {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        if (engine::Object* found = engine->FindByName(tname)) return found;
        engine::Object* made = engine->CreateObject(tname);
        made->survivesSceneChange = true;
        return made;
    }

    void Awake() override { InitInstance(); }

protected:
    virtual void Init() {}
    virtual void OnRelease() {}

    // A destroyed instance no longer counts as registered, so its replacement registers and is
    // initialised instead of GetInstance handing out the dead one.
    void InitInstance() {
        if (!instanceIsNull && s_Instance) return;
        s_Instance = static_cast<T*>(this);
        instanceIsNull = false;
        Init();
    }

private:
    static inline bool instanceIsNull = true;
    static inline engine::Ref<T> s_Instance;
    static inline std::recursive_mutex s_lock_instance;
};

}  // namespace Utils
