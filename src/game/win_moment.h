#pragma once
// The win card's reward, after the coins are paid: the reward counts up on the card, coin
// pictures fly to the coin counter, which counts up as each one lands (the first with the coin
// sound), and a short burst of confetti. A tap on the card skips to the end; leaving the card
// ends it too. Every shown value ends on exactly what was paid. It writes only the reward and
// counter texts and the pictures it makes under its own object.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class CardEntrance;

class WinMoment final : public engine::Component {
    ENGINE_COMPONENT(WinMoment)
public:
    // Seconds from the card's opening.
    static constexpr float kFirstCoinLands = 0.9f;
    static constexpr float kSeconds = 1.3f;

    engine::Ref<engine::Text> reward;          // the card's coin figure
    engine::Ref<engine::Object> rewardIcon;    // where the coins take off
    engine::Ref<engine::Text> counter;         // the player's coin counter
    engine::Ref<engine::Image> counterIcon;    // where they land; its picture is the coins'
    engine::Ref<engine::Object> confettiFrom;  // the burst's centre

    // Starts at the card's opening: `paid` coins took the counter from `before` to `after`.
    void Play(int paid, int before, int after);
    void Finish();
    bool Running() const { return m_running; }

    void LateUpdate(float dt) override;
    bool HandlesPointer() const override { return m_running; }
    void OnPointer(const engine::PointerEvent& e) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    struct Piece {
        engine::Ref<engine::Object> object;
        engine::Vec3 from, velocity;
        engine::Vec2 size;
        float spin = 0;
    };
    void Pose(double seconds);
    void Clear();
    int Landed(double seconds) const;

    int m_paid = 0, m_before = 0, m_after = 0;
    std::int64_t m_startUs = 0;
    bool m_running = false;
    engine::Vec3 m_takeOff, m_landing;
    std::vector<engine::Ref<engine::Object>> m_coins;
    std::vector<Piece> m_confetti;
};

}  // namespace game
