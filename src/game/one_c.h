#pragma once
// One board cell of the scene: a hole, a slot that takes one ball or a cat that needs an exact sum
// of the balls around it. Its numbers are a BoardCell of the board it is placed on, whose rules
// decide them; the cell shows them, animates its cat, and forwards taps to main.

#include <string>

#include "engine/anim/curve.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/board.h"

namespace game {

// The cat's four animations: "daiji", "fangzhi", "shengli", "shibai".
enum class CatAnim { Idle, Fidget, Victory, Failure };

class OneC final : public engine::Component, public BoardCell {
    ENGINE_COMPONENT(OneC)
public:
    // A dropped ball falls into its slot, touching down at kLandsAfter, and bounces once.
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kLandsAfter = kDropSeconds * engine::kBounceLands;

    engine::Ref<engine::Object> emptyPos;
    engine::Ref<engine::Object> CatPos;
    engine::Ref<engine::Object> nullPos;
    engine::Ref<engine::SkeletonAnimation> CatAnime;
    engine::Ref<engine::Text> outNumText;
    engine::Ref<engine::Object> outNumObj;
    engine::Ref<engine::Text> addNumText;  // an empty slot's bonus, "+N"
    engine::Ref<engine::Object> addNumObj;
    engine::Ref<engine::Image> ballPic;
    std::string catsName;
    engine::Ref<engine::Image> ballPic3;
    engine::Ref<engine::Text> hadNumtext;
    engine::Ref<engine::Text> fuhao;
    engine::Ref<engine::Text> needNumtext;
    float waitTime = 0;
    float randomWaitTime = 2;
    bool isStartPlay = false;
    bool isctime = true;
    bool isplaydaiji = false;
    // A cat's state shown by shape too, not by colour alone: the pill behind its numbers takes a
    // dark colour the numbers read on, a mark shows by them, and a satisfied cat holds a
    // content face (an overlay animation of its figure).
    engine::Ref<engine::Image> numbersBack;
    engine::Ref<engine::Object> satisfiedMark;
    engine::Ref<engine::Object> overMark;
    engine::Ref<engine::Object> overRim;  // the over-filled pill's own frame
    engine::Color satisfiedBack{0.08f, 0.33f, 0.18f, 1};
    engine::Color overBack{0.1f, 0.02f, 0.02f, 1};
    std::string contentFace;
    engine::Ref<engine::Object> movePos;
    engine::Ref<engine::Object> pos0;
    engine::Ref<engine::Object> pos1;

    void Update(float dt) override;
    void playAnim(CatAnim anim);
    void updateSelf();
    void updateballSelf();
    CatCount updateCatSelf();
    // A cat's numbers and look for a count it had at some drop: what the player sees of that drop
    // when its ball lands.
    CatCount showCount(int had);
    // False, showing nothing, when the board refuses the drop.
    bool setBall(int num, const engine::Sprite& pic);
    // After a take-back: a slot shows the ball and bonus it holds again; a cat its count and look.
    void showTakenBack();
    void showCountAgain();
    void addBall();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void onAnimationComplete();
    enum class Look { EmptySlot, Cat, Hole };
    void showAs(Look look);
    void updateBonusSelf();
    void colourNumbers(engine::Color c);
    enum class CatLook { Short, Satisfied, OverFilled };
    void showCatLook(CatLook look);
    engine::Color m_shortColour{1, 1, 1, 1};
    engine::Color m_shortBack{1, 1, 1, 1};
};

}  // namespace game
