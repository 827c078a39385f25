/*
 * Builds a name-to-panel map from the subtree of its own object, then uses that map to switch
 * panels on. Init fills it, ShowUI looks names up in it, and Fields lists its keys. Names are read
 * once, at registration, so renaming a node later does not change the name it is shown by.
 */
#include "framework/ui/ui_manager.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace UI {

void UIManager::Init() {
    engine::Object* root = GetObject();
    root->survivesSceneChange = true;
    std::vector<UIBase*> panels;
    root->GetComponentsInChildren(panels, true);
    for (UIBase* panel : panels) {
        engine::Object* node = panel->GetObject();
        // The first panel found under a name keeps it. A later one gets no OnInit call and is not
        // hidden here.
        if (dicUIPanels.contains(node->Name())) {
            engine::Log::Error("有重复的UI面板, name = " + node->Name());
            continue;
        }
        dicUIPanels.emplace(node->Name(), panel);
        panel->OnInit();
        node->SetActive(false);
    }
}

void UIManager::ShowUI(std::string_view panelName) {
    // A panel destroyed since it was registered is as missing as one never registered.
    auto it = dicUIPanels.find(std::string(panelName));
    if (it == dicUIPanels.end() || !it->second) {
        engine::Log::Error("不存在名称为" + std::string(panelName) + "的面板");
        return;
    }
    it->second->GetObject()->SetActive(true);
}

void UIManager::Fields(engine::FieldVisitor& v) {
    v.Show("dicUIPanels", [this] {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& [name, panel] : dicUIPanels) names.push_back(name);
        return names;
    });
}

}  // namespace UI
