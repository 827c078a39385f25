#pragma once
// The home screen's cat: the player's own, in the first skin in use (a purchase or a switch in
// the shop shows at once). It idles, then fidgets, with a short rest after each, so the screen
// is never frozen yet between the figure's beats (its own few poses a second) has nothing to
// draw. Under a card (settings, shop, rules) it holds still, and the screen sleeps.

#include <cstdint>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"

namespace game {

class main;

class HomeCat final : public engine::Component {
    ENGINE_COMPONENT(HomeCat)
public:
    engine::Ref<main> game;  // whose skins in use it wears
    engine::Ref<engine::SkeletonAnimation> figure;

    void OnEnable() override;
    void Update(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Dress();
    bool Covered() const;

    std::string m_skin;
    int m_turn = 0;
    std::int64_t m_nextUs = 0;  // when the next animation starts, in game time
};

}  // namespace game
