// The one move: choose a picker slot, drop its ball into an empty slot, and every cat recounts;
// the board decides, and the cells and the level's sequences show it.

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
    const engine::Sprite pictureBefore = chosen->pic->picture;
    if (!cell->setBall(chosen->Posnum, pictureBefore)) {
        engine::Log::Warning("the board refuses a ball of kind " + std::to_string(chosen->Posnum) + " at (" +
                             std::to_string(x) + "," + std::to_string(y) + "); the tap is ignored");
        return;
    }
    m_lastDrop = {chosen, pictureBefore};
    hideHint(cell);
    cell->StartSequence(dropSoundOnLanding(chosen->Posnum));
    chosen->changeBall();

    const Evaluation evaluation = board.Evaluate();
    for (auto& cat : catG)
        if (cat && cat->Kind() == CellKind::Cat) cat->updateCatSelf();
    if (evaluation.outcome == Outcome::Lost) isLose = true;
    // A win celebrates every cat in its own sequence; here only a cat that just turned exact.
    if (isLose) {
        markBoardLost();
        Sounds::Play(Sounds::kCatOverfilled);
        StartSequence(ShowLose());
    } else if (evaluation.outcome == Outcome::Won) {
        decideWin();
    } else if (evaluation.newlyExact) {
        Sounds::Play(Sounds::kCatSatisfied);
    }
}

}  // namespace game
