#pragma once
// The guide overlay of level 1: its marker component, and the figure its timeline drives.

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"

namespace game {

// Marks the guide panel; it has no behaviour of its own.
class UI_guide final : public engine::Component {
    ENGINE_COMPONENT(UI_guide)
};

class Guide_1 final : public engine::Component {
    ENGINE_COMPONENT(Guide_1)
public:
    engine::Ref<engine::SkeletonAnimation> CatAnime;

    void show();
    void playDaiji();
    void playShibai();
    void destroySelf();

    void Fields(engine::FieldVisitor& v) override { v.Field("CatAnime", CatAnime); }
    void Handlers(engine::HandlerTable& t) override;
};

}  // namespace game
