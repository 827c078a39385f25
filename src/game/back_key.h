#pragma once
// The back key (Escape on the desktop, a phone's back): it closes the card on show, opens the
// settings card in a level, and on the home screen asks before the game ends. It presses the
// first of its buttons that a tap could reach now, as the player's tap would, so a veil, a
// mask or a card above keeps it away exactly as it keeps a tap away.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class BackKey final : public engine::Component {
    ENGINE_COMPONENT(BackKey)
public:
    static constexpr const char* kKeys[] = {"Escape", "AC Back"};

    std::vector<std::string> buttons;       // paths, the first that a tap reaches is pressed
    engine::Ref<engine::Object> home;       // reachable while the home screen is on top
    engine::Ref<engine::Object> leaveCard;  // asks before the game ends

    void Update(float dt) override;
    void btn_leave_stay();
    void btn_leave_quit();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    bool reachable(const engine::Object& button) const;
    void back();
};

}  // namespace game
