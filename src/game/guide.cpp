/*
 * Handlers bound by name let a timeline switch the guide figure's animation and reveal the panel's
 * button, while the controller's methods open the panel with or without that button and pass its
 * closing on to the first-move steps.
 */
#include "game/guide.h"

#include "engine/core/engine.h"
#include "game/first_move.h"
#include "game/main.h"

namespace game {

void Guide_1::show() {
    main::themain->guide_showBtn();
}
void Guide_1::playDaiji() {
    CatAnime->State().SetAnimation(0, "daiji", true);
}
void Guide_1::playShibai() {
    CatAnime->State().SetAnimation(0, "shibai", false);
}
void Guide_1::destroySelf() {
    GetObject()->GetEngine()->Destroy(GetObject());
}

void Guide_1::Handlers(engine::HandlerTable& t) {
    t.Bind("show", this, &Guide_1::show);
    t.Bind("playDaiji", this, &Guide_1::playDaiji);
    t.Bind("playShibai", this, &Guide_1::playShibai);
    t.Bind("destroySelf", this, &Guide_1::destroySelf);
}

void main::open_Guide(bool isShowBtn) {
    UI_guide->SetActive(true);
    UI_guide_btn->SetActive(isShowBtn);
}

void main::guide_showBtn() {
    UI_guide_btn->SetActive(true);
}

void main::open_Rules() {
    open_Guide(true);
}

// The rules open this same panel, so GuideClosed can also hear of a close that no first move waits
// for.
void main::btn_close_Guide() {
    UI_guide->SetActive(false);
    if (firstMove) firstMove->GuideClosed();
}

}  // namespace game
