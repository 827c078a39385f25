// The end of a level: the win and lose sequences in game time, and their screens' buttons.

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/io/persistent_folder.h"
#include "engine/io/save_store.h"
#include "game/first_move.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/progress_rules.h"
#include "game/sounds.h"
#include "game/win_moment.h"
#include "services/ad_controller.h"

namespace game {

namespace {
constexpr float kCelebrationSeconds = 1.3f;
constexpr float kAfterCelebrationSeconds = 0.5f;
constexpr float kLoseSeconds = 2.0f;
constexpr int kVideoBonusFactor = 4;
constexpr const char* kWholeVideoTip = "tip.wholeVideo";

// Whatever leaves the win card, or changes its figures, first shows the moment's end.
void EndWinMoment(engine::Object& winCard) {
    if (auto* moment = winCard.GetComponent<WinMoment>()) moment->Finish();
}
}  // namespace

// A video button keeps its place while its video is on its way, saying so in place of its words.
void main::ShowVideoLoading(engine::Object& button, bool loading) {
    for (const char* words : {"Label", "Cost"})
        if (engine::Object* child = button.FindChild(words)) child->SetActive(!loading);
    if (engine::Object* waiting = button.FindChild("Loading")) waiting->SetActive(loading);
}

// The coins and the level are stored at the drop, so no end of the program in the 1.8 s of
// celebration (a kill among them) loses them; the screen shows them when the celebration ends.
void main::decideWin() {
    if (m_playing.kind != Playing::Kind::Level) {
        const int paid = payBoardWin();
        StartSequence(winshow(m_playing.level, paid));
        return;
    }
    const int wonLevel = LevelId;
    const int gold = levelRecord(wonLevel)->getGold;
    const int before = playerGold;
    if (gold >= 1) payCoins(gold);
    noteLevelWon(wonLevel, playerGold - before);
    LevelId = CappedAdd(LevelId, 1);
    saveProgressOrOwe();
    engine::PersistentFolder::AskToKeep();
    if (firstMove) firstMove->LevelWon();
    StartSequence(winshow(wonLevel, gold));
}

engine::Sequence main::winshow(int wonLevel, int gold) {
    UI_mask->SetActive(true);
    const float interval = kCelebrationSeconds / static_cast<float>(catG.size());
    for (std::size_t i = 0; i < catG.size(); ++i) {
        if (catG[i]) {
            catG[i]->playAnim(CatAnim::Victory);
            if (catG[i]->Kind() == CellKind::Cat) Sounds::Play(Sounds::kCatSatisfied);
        }
        co_await engine::WaitSeconds(interval);
    }
    co_await engine::WaitSeconds(kAfterCelebrationSeconds);
    UI_mask->SetActive(false);
    UI_Win->SetActive(true);
    Sounds::Play(Sounds::kWin);
    win_textLEVEL->SetText(ShowNumber(wonLevel));
    theAD->ShowExpressBannerAd();
    // The coins were paid at the drop; the counter counts up to them from where it stood.
    const int goldBefore = gold >= 1 ? playerGold - gold : playerGold;
    if (gold >= 1) updateGoldUI();
    win_textgetgold->SetText(ShowNumber(gold));
    win_btn_ad->SetActive(theC->isDouble == 1);
    // A press on an earlier card may have left it waiting; this card shows what is held now.
    ShowVideoLoading(*win_btn_ad, theAD->WaitingToPlay());
    showWinCard(wonLevel);
    if (auto* moment = UI_Win->GetComponent<WinMoment>()) moment->Play(gold, goldBefore, playerGold);
    storeOwed();
    if (gold >= 1) {
        // The coin sound comes as the first flying coin lands on the counter.
        co_await engine::WaitSeconds(WinMoment::kFirstCoinLands);
        if (UI_Win->ActiveSelf()) Sounds::Play(Sounds::kCoins);
    }
}

engine::Sequence main::ShowLose() {
    UI_mask->SetActive(true);
    co_await engine::WaitSeconds(kLoseSeconds);
    ShowB();
}

void main::ShowB() {
    lose_textLEVEL->SetText(ShowNumber(levelInPlay()));
    showLoseTitle();
    UI_Lose->SetActive(true);
    showTakeBackOffer();
    Sounds::Play(Sounds::kLose);
    theAD->ShowExpressBannerAd();
    UI_mask->SetActive(false);
}

void main::Btn_nextLevel() {
    EndWinMoment(*UI_Win);
    UI_mask->SetActive(false);
    UI_Win->SetActive(false);
    win_adTips->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
    if (m_playing.kind == Playing::Kind::Replay) {
        backToMap();
        return;
    }
    m_playing = {};  // after the day's board, the levels go on
    // The ending comes first, over the board just won; the next board, with any card it
    // teaches, once it is closed.
    if (m_endingOwed) {
        m_buildAfterEnding = true;
        showEnding();
        return;
    }
    CreateLevel(LevelId);
}

void main::btn_UI_win_Back() {
    EndWinMoment(*UI_Win);
    UI_Win->SetActive(false);
    UI_Game->SetActive(false);
    win_adTips->SetActive(false);
    UI_main->SetActive(true);
    UI_maintextLevel->SetText(ShowNumber(LevelId));
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
    m_playing = {};
    showEnding();
}

void main::btn_UI_win_ad() {
    m_videoFor = VideoFor::Bonus;
    theAD->ShowExpressRewardAd();
}

void main::Btn_reStartLevel() {
    UI_mask->SetActive(false);
    UI_Lose->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
    CreateLevel(levelInPlay());
}

// Every draw of a build comes from the engine's generator, so the state it began from deals
// the same board, picker pictures and skins again.
void main::Btn_replayBoard() {
    UI_mask->SetActive(false);
    UI_Lose->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressBannerAd();
    engine::Random::RestoreState(m_boardDraws);
    CreateLevel(levelInPlay());
}

void main::open_Lose() {
    UI_Lose->SetActive(true);
    lose_textLEVEL->SetText(ShowNumber(levelInPlay()));
    showLoseTitle();
}

// Paid once for each rewarded video watched to its end, on top of the level's own coins. The
// coins are stored first: when that fails nothing is paid and the button stays, so the bonus
// can be earned again with another video, and paid once.
void main::ADplayEnd() {
    EndWinMoment(*UI_Win);
    const int bonus = Saturated(std::int64_t{kVideoBonusFactor} * theC->getGold);
    try {
        addEarnedGold(bonus);
    } catch (const engine::SaveStoreError& e) {
        engine::Log::Error(std::string("the video bonus cannot be saved (") + e.what() + "); it is not paid");
        callTip(kChangeNotSavedTip);
        // The video is spent either way; a fresh one lets the player earn the bonus again.
        theAD->DisposeAds();
        theAD->LoadExpressRewardAd();
        return;
    }
    updateGoldUI();
    Sounds::Play(Sounds::kCoins);
    win_textgetgold->SetText(ShowNumber(bonus));
    win_adTips->SetActive(true);
    win_btn_ad->SetActive(false);
    theAD->DisposeAds();
    theAD->LoadExpressRewardAd();
}

// The button keeps its place while the video is on its way; a video cut short tells what the
// bonus asks for, and the button stays for another try.
void main::showVideoState(RewardVideoState state) {
    const auto showLoading = [this](bool loading) {
        const engine::Ref<engine::Object>& pressed =
            m_videoFor == VideoFor::TakeBack ? lose_btn_takeBackVideo : win_btn_ad;
        if (pressed) ShowVideoLoading(*pressed, loading);
    };
    switch (state) {
        case RewardVideoState::Loading:
            showLoading(true);
            break;
        case RewardVideoState::Playing:
            showLoading(false);
            engine::Audio().SetMusicDucked(true);
            break;
        case RewardVideoState::ClosedEarly:
            callTip(kWholeVideoTip);
            engine::Audio().SetMusicDucked(false);
            break;
        case RewardVideoState::Closed:
            engine::Audio().SetMusicDucked(false);
            break;
        case RewardVideoState::Unavailable:
            showLoading(false);
            break;
    }
}

}  // namespace game
