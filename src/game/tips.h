#pragma once
// A tip toast: its text; its template's timeline moves, fades and finally destroys it.

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class Obj_Tips final : public engine::Component {
    ENGINE_COMPONENT(Obj_Tips)
public:
    engine::Ref<engine::Text> Word;

    void destroySelf();

    void Fields(engine::FieldVisitor& v) override { v.Field("Word", Word); }
    void Handlers(engine::HandlerTable& t) override { t.Bind("destroySelf", this, &Obj_Tips::destroySelf); }
};

}  // namespace game
