// The one move: choose a picker slot, drop its ball into an empty slot, and every cat recounts.

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "game/ball_pos.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/sounds.h"

namespace game {

// The drop is heard as the ball touches down, not as it leaves the picker.
engine::Sequence main::dropSoundOnLanding(int kind) {
    co_await engine::WaitSeconds(OneC::kLandsAfter);
    Sounds::Play(Sounds::Drop(kind));
}

void main::changeChoice(engine::Object* newObj) {
    if (nowChoiceObj) nowChoiceObj->GetComponent<BallPos>()->choiceedObj->SetActive(false);
    nowChoiceObj = newObj;
    newObj->GetComponent<BallPos>()->choiceedObj->SetActive(true);
}

void main::addBall(int x, int y) {
    OneC* cell = (*DicOnesM[y])[x]->GetComponent<OneC>();
    BallPos* chosen = nowChoiceObj ? nowChoiceObj->GetComponent<BallPos>() : nullptr;
    if (!chosen) {
        engine::Log::Warning("a ball was dropped with no ball kind chosen; the tap is ignored");
        return;
    }
    cell->setBall(chosen->Posnum, chosen->pic->picture);
    hideHint(cell);
    cell->StartSequence(dropSoundOnLanding(chosen->Posnum));
    chosen->changeBall();

    bool allSatisfied = true;
    bool newlySatisfied = false;
    for (auto& cat : catG) {
        if (!cat || cat->Type != OneC::kCat) continue;
        int count = 0;
        for (OneC* slot : backNearByOneC(OneC::kSlot, cat->Onex, cat->Oney)) count += slot->outNum;
        const bool wasExact = cat->hadNum == cat->TypeNum;
        cat->hadNum = count;
        const int r = cat->updateCatSelf();
        if (r == -1) isLose = true;
        if (r == 0) allSatisfied = false;
        if (r == 1 && !wasExact) newlySatisfied = true;
    }
    // A win celebrates every cat in its own sequence; here only a cat that just turned exact.
    if (isLose) {
        Sounds::Play(Sounds::kCatOverfilled);
        StartSequence(ShowLose());
    } else if (allSatisfied) {
        decideWin();
    } else if (newlySatisfied) {
        Sounds::Play(Sounds::kCatSatisfied);
    }
}

}  // namespace game
