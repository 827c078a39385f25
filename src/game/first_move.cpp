#include "game/first_move.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "game/ball_pos.h"
#include "game/level_draw.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/seen_marks.h"

namespace game {

namespace {
constexpr const char* kPickWords = "firstMove.pick";
constexpr const char* kDropWords = "firstMove.drop";
constexpr const char* kCountWords = "firstMove.count";
constexpr const char* kSkip = "firstMove.skip";
constexpr const char* kDone = "firstMove.done";
constexpr float kBobSeconds = 0.9f;
// Where the fingertip lies in the hand's picture, and where on its target it points: low in the
// middle, so the hand covers no number of it.
constexpr float kTipX = 0.13f, kTipY = 0.11f;
constexpr float kPointX = 0.5f, kPointY = 0.85f;
constexpr float kFar = 4000;  // the veil reaches past the edges of any screen

engine::Rect Grown(engine::Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Gives `part` the screen rect `r`, whatever the scale above it.
void Cover(engine::Object& part, const engine::Rect& r) {
    const engine::Vec3 scale = part.WorldScale();
    part.SetWorldPosition({r.x + r.w / 2, r.y + r.h / 2, 0});
    part.size = {r.w / scale.x, r.h / scale.y};
}

void Press(const engine::Object& target) {
    if (auto* button = target.GetComponent<engine::Button>()) button->Press();
}
}  // namespace

void FirstMove::OfferFor(main& playing, int levelid, const DrawnBoard& drawn) {
    end();
    if (levelid != 1 || SeenInSave(kSeenKey)) return;
    for (int i : drawn.ballG) {
        const DrawnCell& hidden = drawn.cells[static_cast<std::size_t>(i)];
        OneC& cell = *playing.hadOnes[static_cast<std::size_t>(i)];
        if (!IsPlainKind(hidden.hiddenKind) || cell.Kind() != CellKind::Slot) continue;
        const std::vector<OneC*> cats =
            playing.backNearByOneC(static_cast<int>(CellKind::Cat), cell.Onex, cell.Oney);
        BallPos* ball = PickerSlotOfKind(*playing.shootPos, hidden.hiddenKind);
        if (cats.empty() || !cats.front()->numbersBack || !ball) continue;
        m_ball = ball->GetObject();
        m_slot = cell.emptyPos;
        m_count = cats.front()->numbersBack->GetObject();
        m_step = Step::AfterGuide;
        return;
    }
}

void FirstMove::GuideClosed() {
    if (m_step == Step::AfterGuide) show(Step::Ball);
}

// A win ends the steps; the count of a winning first drop is still pointed at as its ball lands.
void FirstMove::LevelWon() {
    if (m_step == Step::Off || m_step == Step::AfterGuide) return;
    if (game) KeepSeen(*game, kSeenKey);
    if (m_step != Step::Landing) end();
}

void FirstMove::btn_firstMove_target() {
    if (m_step == Step::Ball && m_ball) {
        Press(*m_ball);
        show(Step::Slot);
    } else if (m_step == Step::Slot && m_slot) {
        m_step = Step::Landing;  // so a win this drop makes still shows its count as the ball lands
        Press(*m_slot);
        const OneC* cell = m_slot->Parent() ? m_slot->Parent()->GetComponent<OneC>() : nullptr;
        if (!cell || !cell->ishadball) {
            show(Step::Slot);  // refused: the step waits on
            return;
        }
        panel->SetActive(false);
        StartSequence(countOnLanding());
    }
}

void FirstMove::btn_firstMove_skip() {
    if (game) KeepSeen(*game, kSeenKey);
    end();
}

engine::Sequence FirstMove::countOnLanding() {
    co_await engine::WaitSeconds(OneC::kLandsAfter);
    if (m_step == Step::Landing) show(Step::Count);
}

void FirstMove::show(Step step) {
    const engine::Ref<engine::Object>& target = step == Step::Ball   ? m_ball
                                                : step == Step::Slot ? m_slot
                                                                     : m_count;
    if (!target) {
        end();
        return;
    }
    m_step = step;
    panel->SetActive(true);
    words->SetKey(step == Step::Ball ? kPickWords : step == Step::Slot ? kDropWords : kCountWords);
    skipLabel->SetKey(step == Step::Count ? kDone : kSkip);
    GetObject()->GetEngine()->UpdateLayout();  // a board built this frame has not been laid out yet
    pointAt(*target, step != Step::Count);
}

void FirstMove::end() {
    m_step = Step::Off;
    if (panel) panel->SetActive(false);
}

// The hand's fingertip on the target; a step that waits veils all but the target.
void FirstMove::pointAt(const engine::Object& target, bool waits) {
    const engine::Rect r = target.ScreenRect();
    const engine::Rect hole = Grown(r, margin);
    veil->SetActive(waits);
    opening->SetActive(waits);
    if (waits) {
        placeVeil(hole);
        Cover(*opening, hole);
    }
    m_fingertip = {r.x + r.w * kPointX, r.y + r.h * kPointY, 0};
    m_time = 0;
    Update(0);
}

void FirstMove::placeVeil(const engine::Rect& hole) {
    const float right = hole.x + hole.w, bottom = hole.y + hole.h;
    const struct {
        const char* name;
        engine::Rect r;
    } bars[] = {{"Top", {-kFar, -kFar, 3 * kFar, kFar + hole.y}},
                {"Bottom", {-kFar, bottom, 3 * kFar, kFar}},
                {"Left", {-kFar, hole.y, kFar + hole.x, hole.h}},
                {"Right", {right, hole.y, kFar, hole.h}}};
    for (const auto& bar : bars)
        if (engine::Object* part = veil->FindChild(bar.name)) Cover(*part, bar.r);
}

void FirstMove::Update(float dt) {
    if (m_step == Step::Off || !hand) return;
    m_time += dt;
    const float away = bob * (0.5f + 0.5f * std::sin(6.2831853f * m_time / kBobSeconds));
    const engine::Vec3 scale = hand->WorldScale();
    const float w = hand->size.x * scale.x, h = hand->size.y * scale.y;
    hand->SetWorldPosition(
        {m_fingertip.x + w * (0.5f - kTipX) + away, m_fingertip.y + h * (0.5f - kTipY) + away, 0});
}

void FirstMove::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("panel", panel);
    v.Field("veil", veil);
    v.Field("opening", opening);
    v.Field("hand", hand);
    v.Field("words", words);
    v.Field("skipLabel", skipLabel);
    v.Field("margin", margin);
    v.Field("bob", bob);
    v.Show("step", [this] { return nlohmann::json(static_cast<int>(m_step)); });
}

void FirstMove::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_firstMove_target", this, &FirstMove::btn_firstMove_target);
    t.Bind("btn_firstMove_skip", this, &FirstMove::btn_firstMove_skip);
}

}  // namespace game
