#pragma once
// The shop: tiles of one item kind at a time, and the purchase and selection rules a tap on a
// tile runs. Every change a tap makes is saved in one transaction, and shown only once saved.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/main.h"
#include "game/shop_item.h"

namespace game {

class UI_shop final : public engine::Component {
    ENGINE_COMPONENT(UI_shop)
public:
    static engine::Ref<UI_shop> theShop;

    engine::Ref<engine::Object> ObjPos;
    engine::Ref<engine::Object> Obj_item;
    engine::Ref<engine::Object> CatsBtnPic, ToysBtnPic, BgsBtnPic;
    const main::ShopPool* allShopPool = nullptr;
    std::vector<engine::Ref<Obj_shopitem>> theCS;
    int nowChoiceNum = 0;

    void Awake() override;
    void openUI(int type);
    void btn_changeType(int i);
    void clearPos();
    void btn_Close();
    void choiceItem(Obj_shopitem* the);

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void showTab(int type);
    void setInUse(PlayerItem& record, Obj_shopitem& tile, bool v);
    bool buy(const Config::ShopDef& def, PlayerItems& owned, Obj_shopitem& tile);
    void choiceCat(const Config::ShopDef& def, Obj_shopitem& tile);
    void choiceToy(const Config::ShopDef& def, Obj_shopitem& tile);
    void choiceBackground(const Config::ShopDef& def, Obj_shopitem& tile);
    // What a tap shows (a sound, the reveal, the background, a tip) waits for its commit.
    void whenStored(std::function<void()> show);
    std::vector<std::function<void()>> m_whenStored;
};

}  // namespace game
