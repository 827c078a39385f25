#include "game/lessons.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "config/level_fair.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "framework/single_instance.h"
#include "game/ball_pos.h"
#include "game/deduction.h"
#include "game/empty_in_every_win.h"
#include "game/level_draw.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/seen_marks.h"

namespace game {

namespace {

// The seen mark kept in the save, and the card's texts in the catalogue.
struct Words {
    const char* key;
    const char* title;
    const char* body;
};

Words WordsOf(Lessons::Topic topic) {
    switch (topic) {
        case Lessons::Topic::Hole:
            return {"lessonHole", "lesson.hole.title", "lesson.hole.body"};
        case Lessons::Topic::Decoy:
            return {"lessonDecoy", "lesson.decoy.title", "lesson.decoy.body"};
        case Lessons::Topic::Kind2:
            return {"lessonKind2", "lesson.kind2.title", "lesson.kind2.body"};
        case Lessons::Topic::Kind3:
            return {"lessonKind3", "lesson.kind3.title", "lesson.kind3.body"};
        case Lessons::Topic::Special:
            return {"lessonSpecial", "lesson.special.title", "lesson.special.body"};
        case Lessons::Topic::Subset:
            return {"lessonSubset", "lesson.subset.title", "lesson.subset.body"};
        case Lessons::Topic::WhatIf:
            return {"lessonWhatIf", "lesson.whatIf.title", "lesson.whatIf.body"};
    }
    return {"", "", ""};
}

engine::Object* PickerSlotOf(main& game, int kind) {
    BallPos* slot = PickerSlotOfKind(*game.shootPos, kind);
    return slot ? slot->GetObject() : nullptr;
}

std::vector<int> OfferedKinds(main& game) {
    std::vector<int> kinds;
    for (auto& child : game.shootPos->Children())
        if (auto* slot = child->GetComponent<BallPos>()) kinds.push_back(slot->Posnum);
    return kinds;
}

bool TouchesACat(main& game, const OneC& cell) {
    return !game.board.Around(CellKind::Cat, cell.Onex, cell.Oney).empty();
}

// The two cats on this board that show the way of reasoning, when the board's level asks for it.
std::vector<engine::Object*> CatsThatShow(main& game, Reasoning how) {
    const int level = game.theC ? game.theC->id : game.LevelId;
    const int rule = Utils::SingleInstance<Config::LevelFairManager>::instance()->DeductionOf(level);
    if (rule < static_cast<int>(how)) return {};
    const auto cats = game::CatsThatShow(game.board.Puzzle(OfferedKinds(game)), how);
    if (!cats) return {};
    return {game.hadOnes[static_cast<std::size_t>(cats->first)]->GetObject(),
            game.hadOnes[static_cast<std::size_t>(cats->second)]->GetObject()};
}

std::vector<engine::Object*> One(engine::Object* example) {
    if (!example) return {};
    return {example};
}

// The example of each topic on this board (two cats for a way of reasoning), or none when the
// board has none.
std::vector<engine::Object*> ExampleOf(main& game, Lessons::Topic topic) {
    switch (topic) {
        case Lessons::Topic::Hole:
            for (auto& cell : game.hadOnes)
                if (cell && cell->Kind() == CellKind::Hole) return {cell->GetObject()};
            return {};
        case Lessons::Topic::Decoy: {
            // A slot beside a cat that stays empty in every win of the board, not only in the
            // hidden one.
            const PuzzleBoard shown = game.board.Puzzle(OfferedKinds(game));
            for (auto& cell : game.hadOnes) {
                if (!cell || cell->Kind() != CellKind::Slot || !TouchesACat(game, *cell)) continue;
                if (EmptyInEveryWin(shown, (cell->Oney - 1) * shown.heng + (cell->Onex - 1)))
                    return {cell->GetObject()};
            }
            return {};
        }
        case Lessons::Topic::Kind2:
            return One(PickerSlotOf(game, 2));
        case Lessons::Topic::Kind3:
            return One(PickerSlotOf(game, 3));
        case Lessons::Topic::Special:
            return {};  // its example is a "+N" its first drop makes
        case Lessons::Topic::Subset:
            return CatsThatShow(game, Reasoning::Subset);
        case Lessons::Topic::WhatIf:
            return CatsThatShow(game, Reasoning::WhatIf);
    }
    return {};
}

engine::Rect Union(const engine::Rect& r, const engine::Rect& c) {
    const float right = std::max(r.x + r.w, c.x + c.w), bottom = std::max(r.y + r.h, c.y + c.h);
    const float x = std::min(r.x, c.x), y = std::min(r.y, c.y);
    return {x, y, right - x, bottom - y};
}

bool Drawn(const engine::Object& o) {
    return o.GetComponent<engine::Image>() || o.GetComponent<engine::Text>() ||
           o.GetComponent<engine::SkeletonAnimation>();
}

// The example with everything drawn of it, badges that stick out included; markers and empty
// holders (a slot's drop start above it) are no part of it.
std::optional<engine::Rect> DrawnBounds(const engine::Object& o) {
    std::optional<engine::Rect> drawn;
    if (Drawn(o)) drawn = o.ScreenRect();
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf() || child->size.x <= 0 || child->size.y <= 0) continue;
        const std::optional<engine::Rect> inner = DrawnBounds(*child);
        if (!inner) continue;
        if (!drawn) {
            drawn = inner;
            continue;
        }
        drawn = Union(*drawn, *inner);
    }
    return drawn;
}

// A board cell is framed by the part it shows (its slot, cat or hole), exactly; a picker slot
// with its badge.
engine::Rect FramedRect(const engine::Object& example) {
    if (const auto* cell = example.GetComponent<OneC>())
        for (const engine::Ref<engine::Object>& part : {cell->emptyPos, cell->CatPos, cell->nullPos})
            if (part && part->ActiveSelf()) return part->ScreenRect();
    return DrawnBounds(example).value_or(example.ScreenRect());
}

// A "+N" on the board: one the special ball just raised beside it, else any shown.
engine::Object* ShownBonus(main& game, const OneC& dropped) {
    for (OneC* slot : game.backNearByOneC(static_cast<int>(CellKind::Slot), dropped.Onex, dropped.Oney))
        if (slot->addNumObj && slot->addNumObj->ActiveInHierarchy()) return slot->addNumObj.Get();
    for (auto& cell : game.hadOnes)
        if (cell && cell->addNumObj && cell->addNumObj->ActiveInHierarchy()) return cell->addNumObj.Get();
    return nullptr;
}

constexpr Lessons::Topic kTopics[] = {Lessons::Topic::Hole,  Lessons::Topic::Decoy,   Lessons::Topic::Kind2,
                                      Lessons::Topic::Kind3, Lessons::Topic::Special, Lessons::Topic::Subset,
                                      Lessons::Topic::WhatIf};

}  // namespace

std::string Lessons::SeenKey(Topic topic) {
    return WordsOf(topic).key;
}

void Lessons::OfferFor(main& playing) {
    m_queue.clear();
    for (Topic topic : kTopics) {
        if (SeenInSave(SeenKey(topic))) continue;
        const std::vector<engine::Object*> example = ExampleOf(playing, topic);
        if (!example.empty()) m_queue.push_back({topic, {example.begin(), example.end()}, true});
    }
    if (m_queue.empty()) {
        panel->SetActive(false);
        return;
    }
    showFront();
}

void Lessons::OfferAfterSpecialDrop(main& playing, const OneC& dropped) {
    if (Showing() || SeenInSave(SeenKey(Topic::Special))) return;
    if (engine::Object* bonus = ShownBonus(playing, dropped)) StartSequence(showOnLanding(bonus));
}

engine::Sequence Lessons::showOnLanding(engine::Ref<engine::Object> bonus) {
    co_await engine::WaitSeconds(OneC::kLandsAfter);
    // A later drop may have ended the level, or a new board taken the badge away.
    if (!bonus || !bonus->ActiveInHierarchy() || Showing()) co_return;
    if (game && (game->isLose || game->UI_mask->ActiveSelf())) co_return;
    m_queue.push_back({Topic::Special, {bonus}, true});
    showFront();
}

void Lessons::btn_lesson_again(int topic) {
    if (topic < static_cast<int>(Topic::Hole) || topic > static_cast<int>(Topic::WhatIf)) return;
    m_queue.push_front({static_cast<Topic>(topic), {}, false});
    showFront();
}

void Lessons::btn_lesson_close() {
    if (m_queue.empty()) {
        panel->SetActive(false);
        return;
    }
    const Card shown = m_queue.front();
    m_queue.pop_front();
    if (shown.markSeen && game) KeepSeen(*game, SeenKey(shown.topic));
    if (m_queue.empty())
        panel->SetActive(false);
    else
        showFront();
}

bool Lessons::Showing() const {
    return panel && panel->ActiveSelf();
}

void Lessons::showFront() {
    const Card& card = m_queue.front();
    const Words words = WordsOf(card.topic);
    title->SetKey(words.title);
    body->SetKey(words.body);
    panel->SetActive(true);
    placeFrame(card.example);
}

// Four bars just outside the example's rect (around both cats of a way of reasoning), so they
// cover none of its numbers.
void Lessons::placeFrame(const std::vector<engine::Ref<engine::Object>>& example) {
    const bool framed =
        !example.empty() && std::all_of(example.begin(), example.end(), [](auto& e) { return bool(e); });
    frame->SetActive(framed);
    if (!framed) return;
    GetObject()->GetEngine()->UpdateLayout();  // a board built this frame has not been laid out yet
    engine::Rect r = FramedRect(*example.front());
    for (const auto& part : example) r = Union(r, FramedRect(*part));
    const engine::Vec3 scale = frame->WorldScale();
    const float w = r.w / scale.x, h = r.h / scale.y, t = frameWidth;
    frame->SetWorldPosition({r.x + r.w / 2, r.y + r.h / 2, 0});
    struct Bar {
        const char* name;
        float x, y, w, h;
    } bars[] = {{"Top", 0, -(h + t) / 2, w + 2 * t, t},
                {"Bottom", 0, (h + t) / 2, w + 2 * t, t},
                {"Left", -(w + t) / 2, 0, t, h},
                {"Right", (w + t) / 2, 0, t, h}};
    for (const Bar& bar : bars) {
        if (engine::Object* part = frame->FindChild(bar.name)) {
            part->localPosition = {bar.x, bar.y, 0};
            part->size = {bar.w, bar.h};
        }
    }
    frame->size = {w + 2 * t, h + 2 * t};
}

void Lessons::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("panel", panel);
    v.Field("title", title);
    v.Field("body", body);
    v.Field("frame", frame);
    v.Field("frameWidth", frameWidth);
    v.Show("topic",
           [this] { return nlohmann::json(m_queue.empty() ? 0 : static_cast<int>(m_queue.front().topic)); });
    v.Show("queued", [this] { return nlohmann::json(m_queue.size()); });
}

void Lessons::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_lesson_again", this, &Lessons::btn_lesson_again);
    t.Bind("btn_lesson_close", this, &Lessons::btn_lesson_close);
}

}  // namespace game
