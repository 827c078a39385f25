// The one move: choose a picker slot, drop its ball into an empty slot, and every cat recounts;
// the board decides, and the cells and the level's sequences show it.

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "game/ball_pos.h"
#include "game/lessons.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/sounds.h"

namespace game {

// What the player sees and hears of a drop comes as its ball touches down: the drop's sound, the
// cats' counts, marks and faces as this drop left them, and the chime. The board decided at
// the tap, and whatever that started (the win or the lose sequence, the save) runs from the tap.
engine::Sequence main::showDropOnLanding(int kind, CountsAtDrop counts, std::string chime) {
    co_await engine::WaitSeconds(OneC::kLandsAfter);
    Sounds::Play(Sounds::Drop(kind));
    for (auto& [cat, had] : counts)
        if (cat && cat->Kind() == CellKind::Cat) cat->showCount(had);
    if (!chime.empty()) Sounds::Play(chime);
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
    const int kind = chosen->Posnum;
    chosen->changeBall();

    const Evaluation evaluation = board.Evaluate();
    CountsAtDrop counts;
    for (auto& cat : catG)
        if (cat && cat->Kind() == CellKind::Cat) counts.emplace_back(cat, cat->hadNum);
    if (evaluation.outcome == Outcome::Lost) isLose = true;
    // A win celebrates every cat in its own sequence; the chime is for a cat that just turned exact.
    std::string chime;
    if (isLose)
        chime = Sounds::kCatOverfilled;
    else if (evaluation.outcome != Outcome::Won && evaluation.newlyExact)
        chime = Sounds::kCatSatisfied;
    cell->StartSequence(showDropOnLanding(kind, std::move(counts), std::move(chime)));
    if (isLose) {
        markBoardLost();
        StartSequence(ShowLose());
    } else if (evaluation.outcome == Outcome::Won) {
        decideWin();
    } else if (kind == kSpecialKind && lessons) {
        lessons->OfferAfterSpecialDrop(*this, *cell);
    }
}

}  // namespace game
