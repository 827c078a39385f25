/*
 * Shows one shop item on a panel that is reused: openGetUI activates it, plays the reveal sound
 * and passes the id to updateself, which looks up the definition and sets the name and the layout
 * for its kind. btn_Close only deactivates the panel's object, so its widgets keep what the last
 * reveal gave them.
 */
#include "game/item_reveal.h"

#include "config/shop_def_manager.h"
#include "engine/io/resources.h"
#include "framework/single_instance.h"
#include "game/main.h"
#include "game/sounds.h"

namespace game {

void UI_get::updateself(int i) {
    auto def = Utils::SingleInstance<Config::ShopDefManager>::instance()->GetDataByID(i);
    text_name->SetKey(def->NameKey());
    switch (def->type) {
        case Config::ShopKind::kBackground:
            // Each handled kind sets all three layouts, because the panel remembers the last
            // reveal: after a toy, type2 is still active until a background turns it off.
            type1->SetActive(false);
            type2->SetActive(false);
            type3->SetActive(true);
            getPic2->SetPicture(engine::Resources::LoadSprite(def->spic));
            break;
        case Config::ShopKind::kToy:
            type1->SetActive(false);
            type2->SetActive(true);
            type3->SetActive(false);
            getPic->SetPicture(engine::Resources::LoadSprite(def->spic));
            break;
        case Config::ShopKind::kCatSkin:
            // A skin is worn by the figure, so bgpic is used here as a skin name and no picture is
            // loaded.
            type1->SetActive(true);
            type2->SetActive(false);
            type3->SetActive(false);
            // The rebuild replaces the animation state: the figure then plays its own starting animation.
            cat->initialSkinName = def->bgpic;
            cat->State().SetAnimation(0, "daiji", true);
            cat->Initialize(true);
            break;
        default:
            break;
    }
}

void UI_get::btn_Close() {
    GetObject()->SetActive(false);
}

void UI_get::Fields(engine::FieldVisitor& v) {
    v.Field("text_name", text_name);
    v.Field("type1", type1);
    v.Field("cat", cat);
    v.Field("type2", type2);
    v.Field("type3", type3);
    v.Field("getPic", getPic);
    v.Field("getPic2", getPic2);
}

void main::openGetUI(int id) {
    UI_Get->SetActive(true);
    Sounds::Play(Sounds::kReveal);
    UI_Get->GetComponent<UI_get>()->updateself(id);
}

}  // namespace game
