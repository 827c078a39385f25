#pragma once
// Component types by registered name, for scene loading and template copies. Each module
// fills it from one explicit function; nothing registers itself at static initialisation.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        m_factories[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    void Register(std::string name, Factory factory) { m_factories[std::move(name)] = std::move(factory); }

    // Absent when the name is not registered.
    std::unique_ptr<Component> Create(std::string_view name) const {
        auto it = m_factories.find(std::string(name));
        return it == m_factories.end() ? nullptr : it->second();
    }
    bool Has(std::string_view name) const { return m_factories.count(std::string(name)) > 0; }

private:
    std::map<std::string, Factory> m_factories;
};

}  // namespace engine
