/*
 * Draws one shop tile from its item's definition and its isbuy and isuse flags. updateSelf finds
 * the definition by id, shows a picture or an animated figure by type, then a price or a marker by
 * the flags. UI_shop sets the flags and has the tile redrawn; a tap goes back to it through
 * theShop, and the tile itself decides nothing.
 */
#include "game/shop_item.h"

#include "config/shop_def_manager.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/io/resources.h"
#include "framework/single_instance.h"
#include "game/main.h"
#include "game/shop.h"

namespace game {

void Obj_shopitem::updateSelf() {
    auto def = Utils::SingleInstance<Config::ShopDefManager>::instance()->GetDataByID(id);
    Name->SetKey(def->NameKey());
    switch (def->type) {
        case Config::ShopKind::kBackground:
            CatsAnime->SetActive(false);
            ItemPic->SetActive(true);
            toyNumPos->SetActive(false);
            Pic->SetPicture(engine::Resources::LoadSprite(def->spic));
            break;
        case Config::ShopKind::kToy:
            CatsAnime->SetActive(false);
            ItemPic->SetActive(true);
            toyNumPos->SetActive(true);
            Pic->SetPicture(engine::Resources::LoadSprite(def->spic));
            // Kept as a number beside the text because UI_shop::choiceToy compares it; a toy tile
            // has to be drawn once before it counts there.
            inttoyNum = def->toyNum;
            toyNum->SetText(ShowNumber(def->toyNum));
            break;
        case Config::ShopKind::kCatSkin: {
            CatsAnime->SetActive(true);
            ItemPic->SetActive(false);
            toyNumPos->SetActive(false);
            auto* figure = CatsAnime->GetComponent<engine::SkeletonAnimation>();
            // For a cat, bgpic names a skin, not a picture. It is set before Initialize so that
            // the figure is built with it.
            figure->initialSkinName = def->bgpic;
            figure->Initialize(true);
            break;
        }
        default:
            break;
    }
    if (isbuy) {
        buyPos->SetActive(false);
        choicePos->SetActive(!isuse);
        cancelPos->SetActive(isuse);
    } else {
        buyPos->SetActive(true);
        choicePos->SetActive(false);
        cancelPos->SetActive(false);
        Price->SetText(ShowNumber(def->price));
        // The same test as the purchase: with 80 coins a price of 100 turns red and a price of 80
        // does not.
        if (main::themain->playerGold < def->price) Price->SetColor({1, 0, 0, 1});
    }
}

void Obj_shopitem::btn_choice() {
    UI_shop::theShop->choiceItem(this);
}

void Obj_shopitem::Fields(engine::FieldVisitor& v) {
    v.Field("Pic", Pic);
    v.Field("CatsAnime", CatsAnime);
    v.Field("ItemPic", ItemPic);
    v.Field("toyNumPos", toyNumPos);
    v.Field("buyPos", buyPos);
    v.Field("choicePos", choicePos);
    v.Field("cancelPos", cancelPos);
    v.Field("Price", Price);
    v.Field("toyNum", toyNum);
    v.Field("Name", Name);
    v.Field("id", id);
    v.Field("isbuy", isbuy);
    v.Field("isuse", isuse);
    v.Field("inttoyNum", inttoyNum);
}

}  // namespace game
