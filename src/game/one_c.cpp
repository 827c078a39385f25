/*
 * Shows one board cell as a hole, a slot or a cat, while its numbers are decided by the board and
 * the BoardCell base. updateSelf gives the cell its first look and has to run before a cat's count
 * is coloured. A tap goes through addBall to main::addBall, which comes back through setBall; the
 * cats' counts follow in showCount once the ball lands. Update, playAnim and onAnimationComplete
 * pass a cat between idle and fidget through shared flags. After a take-back, showTakenBack and
 * showCountAgain redraw from numbers the board has already put back.
 */
#include "game/one_c.h"

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "game/main.h"

namespace game {

namespace {
constexpr const char* kIdle = "daiji";
constexpr const char* kFidget = "fangzhi";
constexpr const char* kVictory = "shengli";
constexpr const char* kFailure = "shibai";
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

// Does nothing until updateSelf has shown a cat, and pauses while isctime is off. With
// randomWaitTime at 4, the idle runs until the summed dt passes 4, then one fidget plays.
void OneC::Update(float dt) {
    if (!isStartPlay || !isctime) return;
    if (waitTime > randomWaitTime) {
        playAnim(CatAnim::Fidget);
        isplaydaiji = false;
        waitTime = 0;
        return;
    }
    waitTime += dt;
    if (isplaydaiji) {
        playAnim(CatAnim::Idle);
        isplaydaiji = false;
    }
}

void OneC::playAnim(CatAnim anim) {
    switch (anim) {
        case CatAnim::Idle:
            CatAnime->State().SetAnimation(0, kIdle, true);
            break;
        case CatAnim::Fidget:
            // Stops the wait in Update, so a fidget isn't cut off by another; onAnimationComplete
            // turns it on again.
            isctime = false;
            CatAnime->State().SetAnimation(0, kFidget, false);
            CatAnime->State().AddCompleteListener(this, [this] { onAnimationComplete(); });
            break;
        case CatAnim::Victory:
            // The rebuild drops the listener a fidget left behind, so the end of a victory loop
            // doesn't send the cat back to idle.
            CatAnime->Initialize(true);
            CatAnime->State().SetAnimation(0, kVictory, true);
            isctime = false;
            break;
        case CatAnim::Failure:
            CatAnime->State().SetAnimation(0, kFailure, true);
            // The mask goes up with the animation, when the over-filling ball lands;
            // main::takeBack lowers it.
            main::themain->UI_mask->SetActive(true);
            isctime = false;
            break;
    }
}

// Attached on a fidget and kept until the figure is rebuilt, so every finished play-through
// (a fidget, a loop of the idle or of the failure) restarts the idle cycle.
void OneC::onAnimationComplete() {
    waitTime = 0;
    randomWaitTime = static_cast<float>(engine::Random::Range(3, 7));
    isctime = true;
    CatAnime->State().ClearTracks();
    // Only a request: the next Update starts the idle, after the tracks are cleared here.
    isplaydaiji = true;
}

void OneC::showAs(Look look) {
    emptyPos->SetActive(look == Look::EmptySlot);
    CatPos->SetActive(look == Look::Cat);
    nullPos->SetActive(look == Look::Hole);
}

void OneC::updateSelf() {
    if (Kind() == CellKind::Hole) {
        showAs(Look::Hole);
    } else if (Kind() == CellKind::Cat && TypeNum != 0) {
        showAs(Look::Cat);
        // Read while the numbers still have the template's colours. Running this again on a
        // coloured cat would keep green or red as its short look.
        m_shortColour = hadNumtext->color;
        m_shortBack = numbersBack->color;
        CatAnime->initialSkinName = catsName;
        CatAnime->Initialize(true);
        isStartPlay = true;
        hadNumtext->SetText(ShowNumber(hadNum));
        needNumtext->SetText(ShowNumber(TypeNum));
        playAnim(CatAnim::Idle);
    } else if (Kind() == CellKind::Cat || Kind() == CellKind::Slot) {
        // A cat that needs nothing is shown as an empty slot.
        showAs(Look::EmptySlot);
        SetKind(CellKind::Slot);
        TypeNum = 0;
        ballPic->GetObject()->SetActive(false);
        outNum = 0;
        // Hides the label but leaves its text, which main::placeCells wrote just before; the
        // reverse order would leave the value on view.
        outNumObj->SetActive(false);
        updateBonusSelf();
    }
}

void OneC::updateBonusSelf() {
    const bool shown = Kind() == CellKind::Slot && ShowsBonus(ishadball, addNum);
    addNumObj->SetActive(shown);
    if (shown) addNumText->SetText(BonusText(addNum));
}

// When CountBall reports false, the label stays as it was, shown or hidden.
void OneC::updateballSelf() {
    if (!CountBall()) return;
    outNumObj->SetActive(true);
    outNumText->SetText(ShowNumber(outNum));
}

CatCount OneC::updateCatSelf() {
    return showCount(hadNum);
}

// Takes the count as an argument because hadNum may have moved on with a later drop before this
// ball lands.
CatCount OneC::showCount(int had) {
    hadNumtext->SetText(ShowNumber(had));
    needNumtext->SetText(ShowNumber(TypeNum));
    // For a need of 5: 6 is Over and turns red, 5 is Exact and turns green, 4 is Short and keeps
    // the colours it has.
    const CatCount count = had > TypeNum    ? CatCount::Over
                           : had == TypeNum ? CatCount::Exact
                                            : CatCount::Short;
    if (count == CatCount::Over) {
        playAnim(CatAnim::Failure);
        colourNumbers(kRed);
        showCatLook(CatLook::OverFilled);
    } else if (count == CatCount::Exact) {
        colourNumbers(kGreen);
        showCatLook(CatLook::Satisfied);
    }
    return count;
}

// Play takes a cat from short to satisfied to over-filled; only a take-back goes back to short,
// the template's look, kept as the cat was first shown.
void OneC::showCatLook(CatLook look) {
    const bool satisfied = look == CatLook::Satisfied;
    numbersBack->SetColor(look == CatLook::Short ? m_shortBack : satisfied ? satisfiedBack : overBack);
    satisfiedMark->SetActive(satisfied);
    overMark->SetActive(look == CatLook::OverFilled);
    if (overRim) overRim->SetActive(look == CatLook::OverFilled);
    // The failure animation shows the tear face; the content face would hide it.
    CatAnime->SetOverlay(satisfied ? contentFace : std::string());
}

void OneC::colourNumbers(engine::Color c) {
    hadNumtext->SetColor(c);
    needNumtext->SetColor(c);
    fuhao->SetColor(c);
}

// The board decides first, so a refused drop leaves the cell's look untouched. The sprite is the
// picker's picture from before main::addBall changes it.
bool OneC::setBall(int num, const engine::Sprite& pic) {
    const DropOutcome drop = board->Drop(*this, num);
    if (!drop.Dropped()) return false;
    // The slots a special ball raised: those around it, as the controller finds them.
    if (!drop.raised.empty()) {
        for (OneC* slot : main::themain->backNearByOneC(static_cast<int>(CellKind::Slot), Onex, Oney)) {
            slot->updateballSelf();
            slot->updateBonusSelf();
        }
    }
    updateballSelf();
    updateBonusSelf();
    // Kind 3 has its own image; the other kinds share ballPic.
    engine::Image& image = num == 3 ? *ballPic3 : *ballPic;
    image.GetObject()->SetActive(true);
    image.SetPicture(pic);
    image.SetColor({1, 1, 1, 0});
    engine::FadeTo(image, 1, kDropSeconds);
    // Back to the start of the fall, since a slot emptied by a take-back can take a second ball.
    movePos->localPosition = pos0->localPosition;
    engine::MoveTo(*movePos, pos1->WorldPosition(), kDropSeconds, engine::Curve::Bounce);
    return true;
}

// An emptied slot hides both images, as either may have held the ball. A slot that keeps its ball
// is recounted, because the undone drop may have raised its value.
void OneC::showTakenBack() {
    if (!ishadball) {
        ballPic->GetObject()->SetActive(false);
        ballPic3->GetObject()->SetActive(false);
        outNumObj->SetActive(false);
    } else {
        updateballSelf();
    }
    updateBonusSelf();
}

void OneC::showCountAgain() {
    if (Kind() != CellKind::Cat) return;
    hadNumtext->SetText(ShowNumber(hadNum));
    const CatCount count = Count();
    if (count == CatCount::Exact) {
        colourNumbers(kGreen);
        showCatLook(CatLook::Satisfied);
    } else if (count == CatCount::Short) {
        // The one place a cat regains its short colours; showCount leaves them alone when the
        // count is short.
        colourNumbers(m_shortColour);
        showCatLook(CatLook::Short);
    }
    // The failure animation had stopped the fidget wait, so it is turned on again along with the
    // idle.
    isctime = true;
    playAnim(CatAnim::Idle);
}

// A tap on a filled slot ends here, without the warning main::addBall logs for a refused drop.
void OneC::addBall() {
    if (!ishadball) main::themain->addBall(Onex, Oney);
}

// Includes the numbers inherited from BoardCell. The two short colours are left out, as updateSelf
// reads them from the cat's own widgets.
void OneC::Fields(engine::FieldVisitor& v) {
    v.Field("emptyPos", emptyPos);
    v.Field("CatPos", CatPos);
    v.Field("nullPos", nullPos);
    v.Field("CatAnime", CatAnime);
    v.Field("outNumText", outNumText);
    v.Field("outNumObj", outNumObj);
    v.Field("addNumText", addNumText);
    v.Field("addNumObj", addNumObj);
    v.Field("Onex", Onex);
    v.Field("Oney", Oney);
    v.Field("Type", Type);
    v.Field("TypeNum", TypeNum);
    v.Field("hadNum", hadNum);
    v.Field("ishadball", ishadball);
    v.Field("ballPic", ballPic);
    v.Field("catsName", catsName);
    v.Field("ballPic3", ballPic3);
    v.Field("hadNumtext", hadNumtext);
    v.Field("fuhao", fuhao);
    v.Field("needNumtext", needNumtext);
    v.Field("addNum", addNum);
    v.Field("DNum", DNum);
    v.Field("outNum", outNum);
    v.Field("waitTime", waitTime);
    v.Field("randomWaitTime", randomWaitTime);
    v.Field("isStartPlay", isStartPlay);
    v.Field("isctime", isctime);
    v.Field("isplaydaiji", isplaydaiji);
    v.Field("numbersBack", numbersBack);
    v.Field("satisfiedMark", satisfiedMark);
    v.Field("overMark", overMark);
    v.Field("overRim", overRim);
    v.Field("satisfiedBack", satisfiedBack);
    v.Field("overBack", overBack);
    v.Field("contentFace", contentFace);
    v.Field("movePos", movePos);
    v.Field("pos0", pos0);
    v.Field("pos1", pos1);
}

void OneC::Handlers(engine::HandlerTable& t) {
    t.Bind("addBall", this, &OneC::addBall);
}

}  // namespace game
