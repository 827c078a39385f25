#pragma once
// Tweens in game time: fade a picture's opacity (linear) and slide an object to a world position
// (eased). They run on their own once started, from a TweenRunner that is added to the target's
// object on demand; destroying that object ends them. A new tween of the same property on the
// same target replaces the old one, and every tween ends on exactly its end value. A tween sets
// nothing but its target's alpha or position.

#include <cstdint>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/live.h"
#include "engine/core/math.h"

namespace engine {

class Image;

void FadeTo(Image& image, float alpha, float seconds);
// Eased out, unless another curve is given.
void MoveTo(Object& object, Vec3 worldPosition, float seconds, Curve curve = Curve::EaseOut);

class TweenRunner final : public Component {
    ENGINE_COMPONENT(TweenRunner)
public:
    std::size_t ActiveCount() const { return m_tweens.size(); }
    void LateUpdate(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    friend void FadeTo(Image&, float, float);
    friend void MoveTo(Object&, Vec3, float, Curve);
    enum class Kind { Fade, Move };
    struct Tween {
        Kind kind;
        Ref<Image> image;  // fades
        Vec3 from, to;     // moves; fades use x
        std::int64_t startUs = 0, lengthUs = 0;
        Curve curve = Curve::Linear;
    };
    void Add(Tween tween);
    // Sets the value at progress t (0..1); the end value exactly at 1.
    void Set(const Tween& tween, float t);
    std::vector<Tween> m_tweens;
};

}  // namespace engine
