#pragma once
// One shop tile: the item's name and look, and its price or its choose / in-use marker.

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class Obj_shopitem final : public engine::Component {
    ENGINE_COMPONENT(Obj_shopitem)
public:
    engine::Ref<engine::Image> Pic;
    engine::Ref<engine::Object> CatsAnime;
    engine::Ref<engine::Object> ItemPic;
    engine::Ref<engine::Object> toyNumPos;
    engine::Ref<engine::Object> buyPos;
    engine::Ref<engine::Object> choicePos;
    engine::Ref<engine::Object> cancelPos;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Text> toyNum;
    engine::Ref<engine::Text> Name;
    int id = 0;
    bool isbuy = false;
    bool isuse = false;
    int inttoyNum = 0;

    void updateSelf();
    void btn_choice();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override { t.Bind("btn_choice", this, &Obj_shopitem::btn_choice); }
};

}  // namespace game
