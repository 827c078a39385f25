#pragma once
// The panel registry: a singleton component on the UI root. When it is set up it registers every
// UIBase below its object (inactive ones too) under its object's name, initialises it and hides
// it; afterwards it shows panels by name. It never hides, re-registers or destroys panels later.

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>

#include "engine/core/live.h"
#include "framework/mono_singleton.h"
#include "framework/ui/ui_base.h"

namespace UI {

class UIManager : public Utils::MonoSingleton<UIManager> {
    ENGINE_COMPONENT(UIManager)
public:
    static constexpr const char* kFullName = "UI.UIManager";

    // Activates the panel's object; calls no hook and hides nothing else.
    void ShowUI(std::string_view panelName);
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Init() override;

private:
    tsl::ordered_map<std::string, engine::Ref<UIBase>> dicUIPanels;
};

}  // namespace UI
