#include "game/lessons.h"

#include <algorithm>

#include "config/level_fair.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/save_store.h"
#include "framework/single_instance.h"
#include "game/ball_pos.h"
#include "game/deduction.h"
#include "game/level_draw.h"
#include "game/main.h"
#include "game/one_c.h"

namespace game {

namespace {

struct Words {
    const char* key;
    const char* title;
    const char* body;
};

Words WordsOf(Lessons::Topic topic) {
    switch (topic) {
        case Lessons::Topic::Hole:
            return {"lessonHole", "空洞", "灰色小圆点是空洞：\n放不了球，也不算数"};
        case Lessons::Topic::Decoy:
            return {"lessonDecoy", "有的格子要空着", "不是每个空格都要放球，\n多放一个猫咪就撑坏啦"};
        case Lessons::Topic::Kind2:
            return {"lessonKind2", "2号球", "每个2号球算 2：\n选中它，再点空格子放下"};
        case Lessons::Topic::Kind3:
            return {"lessonKind3", "3号球", "每个3号球算 3：\n选中它，再点空格子放下"};
        case Lessons::Topic::Special:
            return {"lessonSpecial", "特殊球 +1",
                    "它自己不算数，但让身边的格子都 +1；\n格子上的 +N 会加到那里的球上"};
        case Lessons::Topic::Subset:
            return {"lessonSubset", "两只猫一起算",
                    "一只猫的空格都挨着另一只猫时，\n另一只余下的格子要补上两者之差"};
        case Lessons::Topic::WhatIf:
            return {"lessonWhatIf", "假设一下", "假设这里放下一个球：\n若另一只猫再也凑不准，就不能这样放"};
    }
    return {"", "", ""};
}

bool Seen(Lessons::Topic topic) {
    engine::SaveStore& store = engine::PlayerStore();
    const std::string key = Lessons::SeenKey(topic);
    if (!store.KeyExists(key)) return false;
    try {
        return store.Load<int>(key) != 0;
    } catch (const engine::SaveStoreError& e) {
        engine::Log::Warning("lesson mark \"" + key + "\" cannot be loaded (" + e.what() + "); it is shown");
        return false;
    }
}

engine::Object* PickerSlotOf(main& game, int kind) {
    for (auto& child : game.shootPos->Children())
        if (auto* slot = child->GetComponent<BallPos>(); slot && slot->Posnum == kind) return child.get();
    return nullptr;
}

bool TouchesACat(main& game, const OneC& cell) {
    return !game.board.Around(CellKind::Cat, cell.Onex, cell.Oney).empty();
}

// The two cats on this board that show the way of reasoning, when its level asks for it.
std::vector<engine::Object*> CatsThatShow(main& game, Reasoning how) {
    const int rule = Utils::SingleInstance<Config::LevelFairManager>::instance()->DeductionOf(game.LevelId);
    if (rule < static_cast<int>(how)) return {};
    std::vector<int> offered;
    for (auto& slot : game.shootPos->Children()) offered.push_back(slot->GetComponent<BallPos>()->Posnum);
    const auto cats = game::CatsThatShow(game.board.Puzzle(offered), how);
    if (!cats) return {};
    return {game.hadOnes[static_cast<std::size_t>(cats->first)]->GetObject(),
            game.hadOnes[static_cast<std::size_t>(cats->second)]->GetObject()};
}

// The example of each topic on this board, or none when the board has none.
std::vector<engine::Object*> ExampleOf(main& game, Lessons::Topic topic) {
    auto one = [](engine::Object* o) {
        return o ? std::vector<engine::Object*>{o} : std::vector<engine::Object*>{};
    };
    switch (topic) {
        case Lessons::Topic::Hole:
            for (auto& cell : game.hadOnes)
                if (cell && cell->Kind() == CellKind::Hole) return {cell->GetObject()};
            return {};
        case Lessons::Topic::Decoy:
            // A slot the hidden solution leaves empty, beside a cat it could over-fill.
            for (auto& cell : game.hadOnes) {
                if (!cell || cell->Kind() != CellKind::Slot || !TouchesACat(game, *cell)) continue;
                if (std::find(game.ballG.begin(), game.ballG.end(), cell) == game.ballG.end())
                    return {cell->GetObject()};
            }
            return {};
        case Lessons::Topic::Kind2:
            return one(PickerSlotOf(game, 2));
        case Lessons::Topic::Kind3:
            return one(PickerSlotOf(game, 3));
        case Lessons::Topic::Special:
            return one(PickerSlotOf(game, kSpecialKind));
        case Lessons::Topic::Subset:
            return CatsThatShow(game, Reasoning::Subset);
        case Lessons::Topic::WhatIf:
            return CatsThatShow(game, Reasoning::WhatIf);
    }
    return {};
}

engine::Rect Union(engine::Rect r, const engine::Rect& c) {
    const float right = std::max(r.x + r.w, c.x + c.w), bottom = std::max(r.y + r.h, c.y + c.h);
    r.x = std::min(r.x, c.x);
    r.y = std::min(r.y, c.y);
    r.w = right - r.x;
    r.h = bottom - r.y;
    return r;
}

// The example with everything drawn of it, badges that stick out included.
engine::Rect DrawnBounds(const engine::Object& o) {
    engine::Rect r = o.ScreenRect();
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf() || child->size.x <= 0 || child->size.y <= 0) continue;
        r = Union(r, DrawnBounds(*child));
    }
    return r;
}

constexpr Lessons::Topic kTopics[] = {Lessons::Topic::Hole,  Lessons::Topic::Decoy,   Lessons::Topic::Kind2,
                                      Lessons::Topic::Kind3, Lessons::Topic::Special, Lessons::Topic::Subset,
                                      Lessons::Topic::WhatIf};

}  // namespace

std::string Lessons::SeenKey(Topic topic) {
    return WordsOf(topic).key;
}

void Lessons::OfferFor(main& game) {
    m_queue.clear();
    for (Topic topic : kTopics) {
        if (Seen(topic)) continue;
        const std::vector<engine::Object*> example = ExampleOf(game, topic);
        if (!example.empty()) m_queue.push_back({topic, {example.begin(), example.end()}, true});
    }
    if (m_queue.empty()) {
        panel->SetActive(false);
        return;
    }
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
    // The mark goes with the progress, never ahead of a win still owed; one the store refuses
    // is not worth stopping play for (logged): the card comes again on a later board.
    if (shown.markSeen)
        main::themain->tryCommitQuietly(
            [key = SeenKey(shown.topic)](engine::SaveStore& store) { store.Save(key, 1); });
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
    title->SetText(words.title);
    body->SetText(words.body);
    panel->SetActive(true);
    placeFrame(card.example);
}

// Four bars just outside the example's rect (all of its parts), so they cover none of its numbers.
void Lessons::placeFrame(const std::vector<engine::Ref<engine::Object>>& example) {
    const bool shown =
        !example.empty() && std::all_of(example.begin(), example.end(), [](auto& o) { return bool(o); });
    frame->SetActive(shown);
    if (!shown) return;
    GetObject()->GetEngine()->UpdateLayout();  // a board built this frame has not been laid out yet
    engine::Rect r = DrawnBounds(*example.front());
    for (const auto& part : example) r = Union(r, DrawnBounds(*part));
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
