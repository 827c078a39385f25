/*
 * Animates the win reward as a function of elapsed time. Play stores the amounts, creates the coin
 * and confetti objects and poses second 0; LateUpdate then poses each frame from the engine clock.
 * Timeout and click both end in Finish, which destroys the created objects before posing the final
 * values. Landed ties the counter text to the coins' flights, so both must keep using the same
 * launch step.
 */
#include "game/win_moment.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/curve.h"
#include "engine/core/engine.h"
#include "game/card_entrance.h"
#include "game/main.h"

namespace game {

namespace {
// The eighth coin lands at 0.9 + 7 * 0.05 = 1.25 s, just inside the 1.3 s run; raising this needs
// a shorter step or a longer run.
constexpr int kMostCoins = 8;
constexpr float kCountFrom = 0.15f, kCountTo = 0.75f;  // the card's figure counting up
constexpr float kFlight = 0.4f;                        // each coin's flight
constexpr float kLaunchStep = 0.05f;                   // between two coins' take-offs
constexpr float kCoinSize = 72;
constexpr int kConfettiPieces = 36;
// The burst is over at 0.05 + 1.2 = 1.25 s, also before the run ends.
constexpr float kConfettiFrom = 0.05f, kConfettiLife = 1.2f;
constexpr float kGravity = 1900;  // canvas units per second squared
const engine::Color kConfettiColors[] = {{1, 0.624f, 0.263f, 1},      {0.329f, 0.627f, 1, 1},
                                         {0.063f, 0.675f, 0.518f, 1}, {0.647f, 0.369f, 0.918f, 1},
                                         {1, 0.42f, 0.506f, 1},       {1, 0.827f, 0.2f, 1}};

// The burst looks the same at every win: its own small generator, never the game's draws.
class Scatter {
public:
    float Next(float a, float b) {
        // Unsigned arithmetic wraps, which the generator relies on. The top 24 bits become a
        // fraction below 1, and a float holds 24 bits exactly.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return a + (b - a) * static_cast<float>(m_state >> 40) / static_cast<float>(1 << 24);
    }

private:
    std::uint64_t m_state = 0x9e3779b97f4a7c15ull;
};

float Clamp01(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}
}  // namespace

void WinMoment::Play(int paid, int before, int after) {
    // A replay during a run would otherwise add its coins to the old ones and upset the landing
    // count.
    Clear();
    m_paid = paid;
    m_before = before;
    m_after = after;
    m_startUs = GetObject()->GetEngine()->TimeMicros();
    m_running = true;
    // Both ends of the flight are read once here, so coins do not follow an icon that moves later.
    m_takeOff = rewardIcon ? rewardIcon->WorldPosition() : engine::Vec3{};
    m_landing = counterIcon ? counterIcon->GetObject()->WorldPosition() : engine::Vec3{};

    // A gain of 3 makes 3 coins, a gain of 500 makes 8. Without a gain there are none, and the
    // counter shows the final value from the first pose.
    const int coins = after > before ? std::min(kMostCoins, after - before) : 0;
    for (int i = 0; i < coins; ++i) {
        engine::Object* coin = GetObject()->CreateChild("FlyingCoin");
        coin->size = {kCoinSize, kCoinSize};
        auto* image = coin->AddComponent<engine::Image>();
        image->raycastTarget = false;
        if (counterIcon) image->picture = counterIcon->picture;
        m_coins.emplace_back(coin);
    }
    Scatter scatter;
    const engine::Vec3 centre = confettiFrom ? confettiFrom->WorldPosition() : m_takeOff;
    for (int i = 0; i < kConfettiPieces; ++i) {
        engine::Object* bit = GetObject()->CreateChild("Confetti");
        auto* image = bit->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->color = kConfettiColors[i % std::size(kConfettiColors)];
        image->cornerRadius = 3;
        // Canvas y grows downwards, as the positive gravity shows, so negative angles point up;
        // straight up is about -1.57.
        const float angle = scatter.Next(-2.6f, -0.55f);  // upwards, fanned out
        const float speed = scatter.Next(700, 1400);
        // Braces evaluate left to right, so the draws keep a fixed order: offset, width, height,
        // spin. Reordering them changes the burst's look.
        m_confetti.push_back({bit,
                              centre + engine::Vec3{scatter.Next(-120, 120), 0, 0},
                              {std::cos(angle) * speed, std::sin(angle) * speed, 0},
                              {scatter.Next(16, 26), scatter.Next(26, 40)},
                              scatter.Next(8, 16)});
    }
    Pose(0);
}

void WinMoment::Finish() {
    if (!m_running) return;
    m_running = false;
    // Must come before the pose: with no coins left, Pose writes the final counter value and has
    // no pictures to move.
    Clear();
    Pose(kSeconds);
    // The card's own entrance is completed too, so a tap leaves nothing half moved.
    if (auto* entrance = GetObject()->GetComponent<CardEntrance>()) entrance->Finish();
}

void WinMoment::OnPointer(const engine::PointerEvent& e) {
    if (e.type == engine::PointerEventType::Click) Finish();
}

void WinMoment::LateUpdate(float) {
    if (!m_running) return;
    const double seconds = static_cast<double>(GetObject()->GetEngine()->TimeMicros() - m_startUs) / 1e6;
    if (seconds >= kSeconds) {
        Finish();
        return;
    }
    Pose(seconds);
}

int WinMoment::Landed(double seconds) const {
    const auto coins = static_cast<int>(m_coins.size());
    if (seconds >= kSeconds) return coins;
    const double first = kFirstCoinLands;
    if (seconds < first) return 0;
    // The 1 is the coin that lands at 0.9 s itself. At 1.02 s, 0.12 / 0.05 = 2.4 is cut to 2, so 3
    // have landed.
    return std::min(coins, 1 + static_cast<int>((seconds - first) / kLaunchStep));
}

void WinMoment::Pose(double seconds) {
    engine::Engine& eng = *GetObject()->GetEngine();
    eng.MarkDirty();
    if (reward) {
        const float k = engine::ApplyCurve(engine::Curve::EaseOut,
                                           Clamp01((seconds - kCountFrom) / (kCountTo - kCountFrom)));
        // Only a positive reward counts up: 250 at k = 0.5 shows 125. Zero or less is shown as it
        // is.
        reward->SetText(ShowNumber(m_paid > 0 ? static_cast<int>(std::lround(m_paid * k)) : m_paid));
    }
    const int landed = Landed(seconds);
    if (counter) {
        const auto coins = static_cast<int>(m_coins.size());
        // From 100 to 350 with 3 of 8 coins landed: 100 + 250 * 3 / 8 = 193, rounded down. The
        // last coin takes m_after directly, and testing for no coins first avoids dividing by
        // zero.
        const int shown =
            coins == 0 || landed == coins ? m_after : m_before + (m_after - m_before) * landed / coins;
        counter->SetText(ShowNumber(shown));
    }
    for (std::size_t i = 0; i < m_coins.size(); ++i) {
        engine::Object* coin = m_coins[i].Get();
        if (!coin) continue;
        // Counted back from the landing time: coin 0 leaves at 0.5 s, coin 7 at 0.85 s.
        const double launch = kFirstCoinLands - kFlight + kLaunchStep * static_cast<double>(i);
        const float t = Clamp01((seconds - launch) / kFlight);
        // Shown only in flight: a coin disappears as Landed begins to count it.
        coin->SetActive(seconds >= launch && t < 1);
        // A curve over the card's top: up and aside first, then down onto the counter.
        const float u = engine::ApplyCurve(engine::Curve::EaseIn, t);
        // Even coins bend left and odd ones right, by 90, 180, 270 or 360 units, so the paths
        // spread out.
        const engine::Vec3 bend =
            m_takeOff + engine::Vec3{(i % 2 ? 1.0f : -1.0f) * 90.0f * static_cast<float>(i % 4 + 1), -260, 0};
        // A quadratic Bezier curve: the weights add up to 1, giving the take-off at u = 0 and the
        // landing at u = 1. The bend only pulls the path, which never reaches it.
        const engine::Vec3 a = m_takeOff * ((1 - u) * (1 - u)), b = bend * (2 * (1 - u) * u),
                           c = m_landing * (u * u);
        coin->SetWorldPosition(a + b + c);
        const float scale = 1 - 0.3f * u;
        coin->localScale = {scale, scale, 1};
    }
    for (std::size_t i = 0; i < m_confetti.size(); ++i) {
        Piece& p = m_confetti[i];
        engine::Object* bit = p.object.Get();
        if (!bit) continue;
        const auto t = static_cast<float>(seconds - kConfettiFrom);
        bit->SetActive(t >= 0 && t < kConfettiLife);
        if (t < 0 || t >= kConfettiLife) continue;
        // Position comes from the start and total time, not from the last frame, so the frame rate
        // does not alter the path.
        bit->SetWorldPosition(p.from + p.velocity * t + engine::Vec3{0, kGravity * t * t / 2, 0});
        // A flat piece turning in the air: its width narrows and widens.
        bit->size = {p.size.x * std::abs(std::cos(p.spin * t)) + 2, p.size.y};
        auto* image = bit->GetComponent<engine::Image>();
        engine::Color c = image->color;
        // Opaque until the last 0.3 s, then fading: at t = 1.05 the alpha is 0.15 / 0.3 = 0.5.
        c.a = std::min(1.0f, (kConfettiLife - t) / 0.3f);
        image->SetColor(c);
    }
}

void WinMoment::Clear() {
    engine::Engine* eng = GetObject()->GetEngine();
    // Destroys only what still exists, then empties both lists so that no later pose meets old
    // entries.
    for (auto& coin : m_coins)
        if (coin) eng->Destroy(coin.Get());
    for (auto& piece : m_confetti)
        if (piece.object) eng->Destroy(piece.object.Get());
    m_coins.clear();
    m_confetti.clear();
}

void WinMoment::Fields(engine::FieldVisitor& v) {
    v.Field("reward", reward);
    v.Field("rewardIcon", rewardIcon);
    v.Field("counter", counter);
    v.Field("counterIcon", counterIcon);
    v.Field("confettiFrom", confettiFrom);
    v.Show("running", [this] { return nlohmann::json(m_running); });
}

}  // namespace game
