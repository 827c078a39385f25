#pragma once
// The reveal panel shown after a purchase: the item's name and look, one layout per kind.

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class UI_get final : public engine::Component {
    ENGINE_COMPONENT(UI_get)
public:
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Object> type1;
    engine::Ref<engine::SkeletonAnimation> cat;
    engine::Ref<engine::Object> type2;
    engine::Ref<engine::Object> type3;
    engine::Ref<engine::Image> getPic;
    engine::Ref<engine::Image> getPic2;

    void updateself(int i);
    void btn_Close();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override { t.Bind("btn_Close", this, &UI_get::btn_Close); }
};

}  // namespace game
