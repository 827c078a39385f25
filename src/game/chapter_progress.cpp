/*
 * Shows how far the player has come, as a line of text and a bar. Update watches the level number
 * and, when it changes, works out a text key and a share from 0 to 1, which ShowProgress writes to
 * whichever of the label and the fill is set.
 */
#include "game/chapter_progress.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/chapters.h"
#include "game/level_table.h"
#include "game/main.h"

namespace game {

void ChapterProgress::Update(float) {
    const main* m = game.Get();
    if (!m || m->LevelId == m_shownLevel) return;
    // Stored before the table is looked at, so with an empty table the lookup also runs just once
    // per level.
    m_shownLevel = m->LevelId;
    // Past the table's last level no chapter is left: play goes on, counted on its own.
    const int last = LastLevelId();
    if (last > 0 && m->LevelId > last) {
        ShowProgress("chapter.endless", {{"n", std::to_string(m->LevelId - last)}}, 1);
        return;
    }
    const ChapterPlace p = PlaceOf(TableLevels(), m->LevelId);
    if (p.length == 0) return;
    ShowProgress("chapter.place",
                 {{"chapter", std::to_string(p.chapter)},
                  {"place", std::to_string(p.place)},
                  {"length", std::to_string(p.length)}},
                 static_cast<float>(p.place) / static_cast<float>(p.length));
}

void ChapterProgress::ShowProgress(const char* key, engine::TextArgs args, float share) {
    if (label) label->SetKey(key, std::move(args));
    if (engine::Object* bar = fill.Get()) {
        bar->size.x = barWidth * share;
        // Moves the centre left by half the missing width, so the left end stays put: with
        // barWidth 600 and share 0.5, width 300 and x -150.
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
