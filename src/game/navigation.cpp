// Moving between the main screen, the play screen and the settings panel.

#include "game/main.h"
#include "services/ad_controller.h"

namespace game {

void main::open_main() {
    UI_main->SetActive(true);
    UI_Game->SetActive(false);
    UI_Lose->SetActive(false);
    UI_Win->SetActive(false);
}

void main::btn_main_start() {
    playLevel();
}

void main::open_setting() {
    UI_setting->SetActive(true);
    theAD->ShowExpressBannerAd();
}

// The shown banner is disposed before the next one is requested, ready for a later
// ShowExpressBannerAd.
void main::btn_UI_setting_close() {
    UI_setting->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
}

// A board given up after a drop counts as lost for its level's third star.
void main::btn_UI_setting_restart() {
    UI_setting->SetActive(false);
    if (boardPlayed()) markBoardLost();
    CreateLevel(levelInPlay());
}

void main::btn_UI_setting_Back() {
    UI_setting->SetActive(false);
    if (boardPlayed() && !isLose) markBoardLost();
    UI_Game->SetActive(false);
    UI_main->SetActive(true);
    UI_maintextLevel->SetText(ShowNumber(LevelId));
}

}  // namespace game
