#include "game/tips.h"

#include "engine/core/engine.h"
#include "game/main.h"

namespace game {

void Obj_Tips::destroySelf() {
    GetObject()->GetEngine()->Destroy(GetObject());
}

// Toasts are neither queued nor merged: each call adds one more at the anchor.
void main::callTip(std::string_view key, engine::TextArgs args) {
    engine::Object* toast = GetObject()->GetEngine()->Instantiate(*Obj_Tips, TipsPos.Get());
    toast->localPosition = {0, 0, 0};
    toast->GetComponent<game::Obj_Tips>()->Word->SetKey(std::string(key), std::move(args));
}

}  // namespace game
