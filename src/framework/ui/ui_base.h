#pragma once
// The base of a UI panel: a scene component with four hooks, all empty by default. The panel
// registry calls OnInit once when it registers the panel; the other hooks are the panel's own.

#include <any>
#include <vector>

#include "engine/core/component.h"

namespace UI {

using UIArgs = std::vector<std::any>;

class UIBase : public engine::Component {
public:
    virtual void OnInit() {}
    virtual void OnShow(const UIArgs& args) {}
    virtual void PreShow(const UIArgs& args) {}
    virtual void OnHide() {}
};

}  // namespace UI
