// The lose card's rescue: the drop that over-filled a cat taken back, once per board, paid by a
// rewarded video watched to its end (no coins) or by coins stored in the same record as ever. The
// board returns exactly as it was before that drop; a video cut short takes nothing.

#include <utility>

#include "engine/core/log.h"
#include "game/ball_pos.h"
#include "game/main.h"
#include "game/one_c.h"
#include "services/ad_controller.h"

namespace game {

void main::showTakeBackOffer() {
    const bool offered = !m_takeBackUsed && m_lastDrop.slot;
    if (lose_btn_takeBackVideo) {
        lose_btn_takeBackVideo->SetActive(offered);
        ShowVideoLoading(*lose_btn_takeBackVideo, theAD->WaitingToPlay());
    }
    if (lose_btn_takeBackCoins) lose_btn_takeBackCoins->SetActive(offered);
}

void main::btn_takeBackVideo() {
    if (!UI_Lose->ActiveSelf() || m_takeBackUsed) return;
    m_videoFor = VideoFor::TakeBack;
    theAD->ShowExpressRewardAd();
}

void main::btn_takeBackCoins() {
    if (!UI_Lose->ActiveSelf() || m_takeBackUsed) return;
    if (playerGold < kTakeBackPrice) {
        callTip("tip.takeBackTooPoor", {{"n", ShowNumber(kTakeBackPrice)}});
        return;
    }
    const int before = playerGold;
    playerGold -= kTakeBackPrice;
    if (!tryCommit()) {
        playerGold = before;
        return;
    }
    updateGoldUI();
    takeBack();
}

void main::videoWatched() {
    const VideoFor purpose = std::exchange(m_videoFor, VideoFor::Bonus);
    if (purpose == VideoFor::TakeBack) {
        if (UI_Lose->ActiveSelf() && !m_takeBackUsed) takeBack();
        theAD->DisposeAds();
        theAD->LoadExpressRewardAd();
        return;
    }
    ADplayEnd();
}

void main::takeBack() {
    m_takeBackUsed = true;
    UI_Lose->SetActive(false);
    UI_mask->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
    for (BoardCell* changed : board.TakeBack())
        if (OneC* cell = cellAt(changed->Onex, changed->Oney)) cell->showTakenBack();
    for (auto& cat : catG)
        if (cat) cat->showCountAgain();
    if (m_lastDrop.slot) m_lastDrop.slot->showPicture(m_lastDrop.picture);
    showHintMarks();
    isLose = false;
    engine::Log::Info("the losing drop is taken back");
}

}  // namespace game
