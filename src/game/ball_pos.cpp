/*
 * Keeps the picture and label of one picker slot in step with its kind. updateSelf sets the label,
 * switches to the image that fits Posnum and draws a random picture; changeBall only draws again,
 * and showPicture puts a given picture back. A tap goes to the controller, which receives this
 * slot's object.
 */
#include "game/ball_pos.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/board_rules.h"
#include "game/level_draw.h"
#include "game/main.h"
#include "game/sounds.h"

namespace game {

// Needs piczu set and holding at least one picture.
engine::Sprite BallPos::drawPicture() const {
    const int n = static_cast<int>(piczu->size());
    return (*piczu)[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

// For kind 3 the picture shows in pic3 and pic mirrors it, so pic always holds what is on show.
void BallPos::choosePicture() {
    if (Posnum == 3) {
        pic3->SetPicture(drawPicture());
        // Copied from pic3, not drawn again: a second draw could give a different picture.
        pic->SetPicture(pic3->picture);
    } else {
        pic->SetPicture(drawPicture());
    }
}

void BallPos::updateSelf() {
    num->SetText(PickerLabel(Posnum, kSpecialKind));
    if (Posnum == 3) {
        pic3->GetObject()->SetActive(true);
        pic->GetObject()->SetActive(false);
    } else {
        pic3->GetObject()->SetActive(false);
        pic->GetObject()->SetActive(true);
    }
    choosePicture();
}

void BallPos::changeBall() {
    choosePicture();
}

void BallPos::showPicture(const engine::Sprite& picture) {
    if (Posnum == 3) pic3->SetPicture(picture);
    pic->SetPicture(picture);
}

void BallPos::choiceed() {
    // A slot already chosen plays no sound and leaves the controller alone.
    if (ischoiced) return;
    Sounds::Play(Sounds::kPick);
    main::themain->changeChoice(GetObject());
}

BallPos* PickerSlotOfKind(const engine::Object& picker, int kind) {
    // Only direct children are searched; the first slot of the kind wins.
    for (auto& child : picker.Children())
        if (auto* slot = child->GetComponent<BallPos>(); slot && slot->Posnum == kind) return slot;
    return nullptr;
}

void BallPos::Fields(engine::FieldVisitor& v) {
    v.Field("pic", pic);
    v.Field("pic3", pic3);
    v.Field("num", num);
    v.Field("choiceedObj", choiceedObj);
    v.Field("Posnum", Posnum);
    v.Field("ischoiced", ischoiced);
    v.Show("piczu", [this] { return nlohmann::json(piczu ? piczu->size() : 0); });
}

void BallPos::Handlers(engine::HandlerTable& t) {
    t.Bind("choiceed", this, &BallPos::choiceed);
}

}  // namespace game
