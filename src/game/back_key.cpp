/*
 * Polls the back keys on each update and acts on the first one found down. The paths in buttons
 * are tried in order, skipping those without a Button, until one is interactable and passes the
 * hit test. Outside the web build, leaveCard opens when none did and home itself can be reached;
 * its two handlers close it again.
 */
#include "game/back_key.h"

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace game {

void BackKey::Update(float) {
    const engine::Engine* eng = GetObject()->GetEngine();
    for (const char* key : kKeys)
        if (eng->GetKeyDown(key)) {
            // One press per update, even when both keys go down together.
            back();
            return;
        }
}

// A tap at its middle would land on it: it is shown and nothing lies over it.
bool BackKey::reachable(const engine::Object& button) const {
    if (!button.ActiveInHierarchy()) return false;
    const engine::Rect r = button.ScreenRect();
    // The hit may be a child of the button, such as its label, so the walk climbs the parents.
    for (const engine::Object* hit = GetObject()->GetEngine()->HitTest(r.x + r.w / 2, r.y + r.h / 2); hit;
         hit = hit->Parent())
        if (hit == &button) return true;
    return false;
}

void BackKey::back() {
    engine::Engine& eng = *GetObject()->GetEngine();
    for (const std::string& path : buttons) {
        engine::Object* button = eng.Find(path);
        auto* press = button ? button->GetComponent<engine::Button>() : nullptr;
        if (press && press->interactable && reachable(*button)) {
            press->Press();
            return;
        }
    }
#ifndef __EMSCRIPTEN__
    // A page has no game to end: the browser's own back leaves it.
    if (home && leaveCard && reachable(*home)) leaveCard->SetActive(true);
#endif
}

void BackKey::btn_leave_stay() {
    leaveCard->SetActive(false);
}

void BackKey::btn_leave_quit() {
    leaveCard->SetActive(false);
    GetObject()->GetEngine()->Quit();
}

void BackKey::Fields(engine::FieldVisitor& v) {
    v.Field("buttons", buttons);
    v.Field("home", home);
    v.Field("leaveCard", leaveCard);
}

void BackKey::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_leave_stay", this, &BackKey::btn_leave_stay);
    t.Bind("btn_leave_quit", this, &BackKey::btn_leave_quit);
}

}  // namespace game
