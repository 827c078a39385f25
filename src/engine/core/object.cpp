/*
 * Keeps a tree in which activity, world position, scale, path and engine are worked out on demand
 * by climbing parent links, so they follow when a node moves. Joining a tree that has an engine
 * wakes the newcomer at once if it and its ancestors are active; without an engine nothing wakes.
 * MarkDestroyed runs the hooks and marks a subtree dead but frees nothing; memory goes with the
 * owning pointers.
 */
#include "engine/core/object.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/text.h"

namespace engine {

Object::Object(std::string name) : m_name(std::move(name)) {}

Object::~Object() {
    // Marked first, so destructors of children and components run when this object already counts
    // as dead.
    MarkDead();
    m_children.clear();
    m_components.clear();
}

void Object::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    if (Engine* engine = GetEngine()) {
        engine->MarkDirty();
        // Under an inactive ancestor nothing wakes yet; that ancestor's own activation makes this
        // call for its subtree later.
        if (active && ActiveInHierarchy()) engine->AwakeSubtree(*this);
    }
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

std::size_t Object::SiblingIndex() const {
    if (!m_parent) return 0;
    for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this) return i;
    return 0;
}

Object* Object::AddChild(std::unique_ptr<Object> child) {
    // Must precede the activity check below, which climbs through this link. `child` must not be
    // null.
    child->m_parent = this;
    Object* raw = child.get();
    m_children.push_back(std::move(child));
    if (Engine* engine = GetEngine()) {
        engine->MarkDirty();
        if (raw->ActiveInHierarchy()) engine->AwakeSubtree(*raw);
    }
    return raw;
}

Object* Object::CreateChild(std::string name) {
    return AddChild(std::make_unique<Object>(std::move(name)));
}

std::unique_ptr<Object> Object::Detach() {
    if (!m_parent) return nullptr;
    auto& siblings = m_parent->m_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership leaves the slot before the erase, which would otherwise destroy this
            // object inside its own method.
            std::unique_ptr<Object> self = std::move(*it);
            siblings.erase(it);
            m_parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

void Object::SetParent(Object* parent) {
    if (!parent || parent == this) return;
    for (Object* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // A root has no owning slot to move from, so Detach gives null and the root stays where it is.
    std::unique_ptr<Object> self = Detach();
    if (self) parent->AddChild(std::move(self));
}

Object* Object::FindChild(std::string_view name) const {
    for (auto& c : m_children)
        if (c->IsAlive() && c->m_name == name) return c.get();
    return nullptr;
}

Object* Object::FindPath(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping empty segments lets a path from Path(), with its leading slash, resolve from
        // the root; "/" gives the starting object itself.
        if (segment.empty()) continue;
        if (segment[0] == '#') {
            const auto index = ParseInt<std::size_t>(segment.substr(1));
            if (!index) return nullptr;
            current = current->Child(*index);
        } else {
            current = current->FindChild(segment);
        }
    }
    return const_cast<Object*>(current);
}

// A segment is the name when that finds this object (the first child of that name), else #index,
// so every path leads back to its own object.
std::string Object::Path() const {
    if (!m_parent) return "/";
    std::vector<const Object*> chain;
    for (const Object* o = this; o->m_parent; o = o->m_parent) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Object* o = *it;
        out += '/';
        // FindPath skips empty segments and reads a leading '#' as an index, so such names are
        // written as an index too. Of two children named Slot, the second becomes "#1".
        if (o->m_parent->FindChild(o->m_name) == o && !o->m_name.empty() && o->m_name[0] != '#')
            out += o->m_name;
        else
            out += "#" + std::to_string(o->SiblingIndex());
    }
    return out;
}

Object* Object::Root() {
    Object* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

Engine* Object::GetEngine() {
    return Root()->m_engine;
}

Vec3 Object::WorldScale() const {
    Vec3 s = localScale;
    for (const Object* p = m_parent; p; p = p->m_parent) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

Vec3 Object::WorldPosition() const {
    if (!m_parent) return localPosition;
    const Vec3 origin = m_parent->WorldPosition();
    const Vec3 scale = m_parent->WorldScale();
    // Only the ancestors' scale counts, not this object's own: a parent at x 10 with scale 2 puts
    // local x 3 at 16.
    return {origin.x + localPosition.x * scale.x, origin.y + localPosition.y * scale.y,
            origin.z + localPosition.z * scale.z};
}

void Object::SetWorldPosition(Vec3 world) {
    if (!m_parent) {
        localPosition = world;
        return;
    }
    const Vec3 origin = m_parent->WorldPosition();
    const Vec3 scale = m_parent->WorldScale();
    // Under a zero scale every local value lands on the parent's origin, so there is no inverse; 0
    // keeps infinities and NaN out of localPosition.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition = {div(world.x - origin.x, scale.x), div(world.y - origin.y, scale.y),
                     div(world.z - origin.z, scale.z)};
}

Rect Object::ScreenRect() const {
    const Vec3 c = WorldPosition();
    const Vec3 s = WorldScale();
    const float w = size.x * s.x, h = size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    component->m_object = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    if (Engine* engine = GetEngine(); engine && ActiveInHierarchy() && !raw->m_awoken) {
        // Set before the call, so anything Awake triggers already sees this component as awoken.
        raw->m_awoken = true;
        raw->Awake();
        // Awake may have destroyed or disabled the component, hence both checks.
        if (raw->IsAlive() && raw->enabled) raw->OnEnable();
    }
    return raw;
}

void Object::MarkDestroyed() {
    for (auto& child : m_children) child->MarkDestroyed();
    for (auto& c : m_components) {
        // Passing over dead components keeps a repeated call from running OnDestroy twice; those
        // never awoken get no OnDestroy at all.
        if (!c->IsAlive()) continue;
        if (c->m_awoken) c->OnDestroy();
        c->MarkDead();
    }
    MarkDead();
}

void Component::StartSequence(Sequence sequence) {
    Engine* engine = m_object ? m_object->GetEngine() : nullptr;
    // Covers a component with no object or in a detached tree. With no current engine either, the
    // sequence is destroyed before its first step.
    if (!engine) engine = Engine::Current();
    if (engine) engine->StartSequence(*this, std::move(sequence));
}

int HandlerTable::AsInt(const HandlerArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* s = std::get_if<std::string>(&a)) {
        int v = 0;
        // Reads the leading number only: "12px" gives 12, while "px", " 12" and an overflowing
        // number leave 0.
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0;
}

std::string HandlerTable::AsString(const HandlerArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    return {};
}

}  // namespace engine
