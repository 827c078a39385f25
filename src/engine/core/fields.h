#pragma once
// Declared fields and handlers. A component lists, once, the fields the scene supplies or a
// tool should see (Fields) and the handlers a button or timeline may call by name (Handlers).
// The same declaration drives scene loading, template copies, the inspector and button binding.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/live.h"
#include "engine/core/math.h"
#include "engine/core/sprite.h"

namespace engine {

class Object;
class Component;

// How a Ref<T> field is filled from a scene object, and which targets it accepts.
struct RefKind {
    Live* (*fromObject)(Object*);
    bool (*accepts)(Live*);
    bool isObject;

    template <class T>
    static const RefKind& Of();
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vec3& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    virtual void Visit(std::string_view name, std::vector<int>& v) = 0;
    virtual void Visit(std::string_view name, std::vector<float>& v) = 0;
    virtual void Visit(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Visit(std::string_view name, Sprite& v) = 0;
    virtual void Visit(std::string_view name, std::vector<Sprite>& v) = 0;
    virtual void VisitRef(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
    // Runtime state shown by the inspector only; loaders and copies ignore it.
    virtual void Show(std::string_view name, const std::function<nlohmann::json()>& describe) {}

    template <class T>
    void Field(std::string_view name, T& v) {
        Visit(name, v);
    }
    template <class T>
    void Field(std::string_view name, Ref<T>& r) {
        VisitRef(name, r, RefKind::Of<T>());
    }
};

using HandlerArg = std::variant<std::monostate, int, std::string>;

class HandlerTable {
public:
    using Fn = std::function<void(const HandlerArg&)>;

    template <class C>
    void Bind(std::string_view name, C* self, void (C::*fn)()) {
        Add(name, [self, fn](const HandlerArg&) { (self->*fn)(); });
    }
    template <class C>
    void Bind(std::string_view name, C* self, void (C::*fn)(int)) {
        Add(name, [self, fn](const HandlerArg& a) { (self->*fn)(AsInt(a)); });
    }
    template <class C>
    void Bind(std::string_view name, C* self, void (C::*fn)(bool)) {
        Add(name, [self, fn](const HandlerArg& a) { (self->*fn)(AsInt(a) != 0); });
    }
    template <class C>
    void Bind(std::string_view name, C* self, void (C::*fn)(const std::string&)) {
        Add(name, [self, fn](const HandlerArg& a) { (self->*fn)(AsString(a)); });
    }
    void Add(std::string_view name, Fn fn) { m_entries.push_back({std::string(name), std::move(fn)}); }

    const Fn* Find(std::string_view name) const {
        for (auto& e : m_entries)
            if (e.name == name) return &e.fn;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : m_entries) out.push_back(e.name);
        return out;
    }

    static int AsInt(const HandlerArg& a);
    static std::string AsString(const HandlerArg& a);

private:
    struct Entry {
        std::string name;
        Fn fn;
    };
    std::vector<Entry> m_entries;
};

}  // namespace engine
