#include "game/chapter_progress.h"

#include <string>
#include <vector>

#include "config/level_def_manager.h"
#include "engine/core/engine.h"
#include "framework/single_instance.h"
#include "game/chapters.h"
#include "game/main.h"

namespace game {

namespace {
std::vector<Config::LevelDef> TableLevels() {
    std::vector<Config::LevelDef> levels;
    for (auto& [id, record] : Utils::SingleInstance<Config::LevelDefManager>::instance()->Data())
        levels.push_back(*record);
    return levels;
}
}  // namespace

void ChapterProgress::Update(float) {
    const main* m = game.Get();
    if (!m || m->LevelId == m_shownLevel) return;
    m_shownLevel = m->LevelId;
    const ChapterPlace p = PlaceOf(TableLevels(), m->LevelId);
    if (p.length == 0) return;
    if (label)
        label->SetText("第" + std::to_string(p.chapter) + "章 " + std::to_string(p.place) + "/" +
                       std::to_string(p.length));
    if (engine::Object* bar = fill.Get()) {
        bar->size.x = barWidth * static_cast<float>(p.place) / static_cast<float>(p.length);
        bar->localPosition.x = (bar->size.x - barWidth) / 2;
        GetObject()->GetEngine()->MarkDirty();
    }
}

void ChapterProgress::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("label", label);
    v.Field("fill", fill);
    v.Field("barWidth", barWidth);
}

}  // namespace game
