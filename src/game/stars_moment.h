#pragma once
// The win card's stars: three places, the earned ones filled one after another with a spring
// as the card settles, and a note when they better the level's best. A row with no stars to
// show (the daily board) is hidden. It sets only its stars' scale and what it shows.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class StarsMoment final : public engine::Component {
    ENGINE_COMPONENT(StarsMoment)
public:
    // Seconds from the card's opening to the first star, and between stars.
    static constexpr float kFirstStar = 0.35f;
    static constexpr float kStep = 0.3f;
    static constexpr float kPop = 0.3f;

    engine::Ref<engine::Object> star1, star2, star3;  // each place's filled star, off until earned
    engine::Ref<engine::Object> newBest;

    void Play(int earned, bool better);
    void Hide();
    void Finish();
    int Shown() const { return m_earned; }

    void LateUpdate(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    static constexpr int kPlaces = 3;
    std::array<engine::Object*, kPlaces> Stars() const;
    void Pose(double seconds);
    int m_earned = 0;
    bool m_better = false;
    std::int64_t m_startUs = 0;
    bool m_running = false;
};

}  // namespace game
