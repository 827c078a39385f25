#pragma once
// Scene objects: a named tree with active flags, local position and scale, and a UI rect size.
// Parents own their children and objects own their components; everyone else holds Ref<T>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/live.h"
#include "engine/core/math.h"

namespace engine {

class Engine;

class Object final : public Live {
public:
    explicit Object(std::string name);
    ~Object() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool ActiveSelf() const { return m_active; }
    void SetActive(bool active);
    bool ActiveInHierarchy() const;

    Object* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    Object* Child(std::size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return m_children; }
    std::size_t SiblingIndex() const;

    // Takes ownership; the child becomes the last child.
    Object* AddChild(std::unique_ptr<Object> child);
    Object* CreateChild(std::string name);
    // Moves this object to the end of `parent`'s children.
    void SetParent(Object* parent);
    std::unique_ptr<Object> Detach();

    Object* FindChild(std::string_view name) const;
    // "A/B/#2": names match the first child of that name, #N is the N-th child.
    Object* FindPath(std::string_view relativePath) const;
    std::string Path() const;
    Object* Root();
    Engine* GetEngine();

    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec2 size;  // width and height of the UI rect, centred on the position
    bool survivesSceneChange = false;

    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    void SetWorldPosition(Vec3 world);
    // The rect on the design canvas, scaled by the world scale.
    Rect ScreenRect() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : m_children)
            if (includeInactive || child->m_active) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        GetComponentsInChildren(all, includeInactive);
        return all.empty() ? nullptr : all.front();
    }

private:
    friend class Engine;
    void MarkDestroyed();

    std::string m_name;
    bool m_active = true;
    Object* m_parent = nullptr;
    Engine* m_engine = nullptr;  // set on the scene root only
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
const RefKind& RefKind::Of() {
    static const RefKind kind{
        [](Object* obj) -> Live* {
            if (!obj) return nullptr;
            if constexpr (std::is_same_v<T, Object>) {
                return obj;
            } else {
                return obj->GetComponent<T>();
            }
        },
        [](Live* live) -> bool { return dynamic_cast<T*>(live) != nullptr; },
        std::is_same_v<T, Object>,
    };
    return kind;
}

}  // namespace engine
