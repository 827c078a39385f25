// The one move: choose a picker slot, drop its ball into an empty slot, and every cat recounts.

#include "engine/core/log.h"
#include "game/ball_pos.h"
#include "game/main.h"
#include "game/one_c.h"

namespace game {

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
    chosen->changeBall();

    bool allSatisfied = true;
    for (auto& cat : catG) {
        if (!cat || cat->Type != OneC::kCat) continue;
        int count = 0;
        for (OneC* slot : backNearByOneC(OneC::kSlot, cat->Onex, cat->Oney)) count += slot->outNum;
        cat->hadNum = count;
        const int r = cat->updateCatSelf();
        if (r == -1) isLose = true;
        if (r == 0) allSatisfied = false;
    }
    if (isLose)
        StartSequence(ShowLose());
    else if (allSatisfied)
        StartSequence(winshow());
}

}  // namespace game
