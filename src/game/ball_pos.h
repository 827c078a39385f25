#pragma once
// One slot of the ball picker: a ball kind (1, 2, 3 or the special 20) and the picture its next
// ball will carry, drawn from the controller's list for that kind.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class BallPos final : public engine::Component {
    ENGINE_COMPONENT(BallPos)
public:
    engine::Ref<engine::Image> pic;
    engine::Ref<engine::Image> pic3;
    engine::Ref<engine::Text> num;
    engine::Ref<engine::Object> choiceedObj;
    int Posnum = 0;
    bool ischoiced = false;
    const std::vector<engine::Sprite>* piczu = nullptr;  // the controller's list, shared

    void updateSelf();
    void changeBall();
    // The picture its next ball carries, as it was before a ball was taken back.
    void showPicture(const engine::Sprite& picture);
    void choiceed();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    engine::Sprite drawPicture() const;
    void choosePicture();
};

// The picker's slot of a ball kind; null when the picker offers none.
BallPos* PickerSlotOfKind(const engine::Object& picker, int kind);

}  // namespace game
