/*
 * Builds the level map from two templates and answers presses on its tiles. Opening it activates
 * the object, clears the old content, and walks the level table once, adding a title wherever a
 * chapter starts and a tile for each level. Vertical places are only noted during that walk and
 * applied when the full height is known. TileOf compares a level with the player's LevelId and
 * decides both how a tile looks and what pressing it does.
 */
#include "game/level_map.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/chapters.h"
#include "game/level_stars.h"
#include "game/level_table.h"
#include "game/main.h"

namespace game {

namespace {
const engine::Color kLockedBack{0.918f, 0.875f, 0.808f, 1};
const engine::Color kLockedNumber{0.431f, 0.369f, 0.306f, 1};  // muted, still 4.5:1 on its tile
const engine::Color kCurrentBack{0.702f, 0.302f, 0, 1};        // the palette's primary, under white
const engine::Color kWonBack{1, 1, 1, 1};
const engine::Color kDarkNumber{0.29f, 0.216f, 0.157f, 1};
const engine::Color kWhite{1, 1, 1, 1};

// A path or component missing from the object is passed over silently, so a template may leave
// such a part out. SetText and Show keep the same rule.
void SetKey(engine::Object& within, const char* path, const char* key, engine::TextArgs args) {
    if (engine::Object* o = within.FindPath(path))
        if (auto* t = o->GetComponent<engine::Text>()) t->SetKey(key, std::move(args));
}

void SetText(engine::Object& within, const char* path, const std::string& words) {
    if (engine::Object* o = within.FindPath(path))
        if (auto* t = o->GetComponent<engine::Text>()) t->SetText(words);
}

void Show(engine::Object& within, const char* path, bool shown) {
    if (engine::Object* o = within.FindPath(path)) o->SetActive(shown);
}
}  // namespace

LevelMap::Tile LevelMap::TileOf(int level, int levelId) {
    if (level < levelId) return Tile::Won;
    return level == levelId ? Tile::Current : Tile::Locked;
}

void LevelMap::open_map() {
    if (game) Open(game->LevelId);
}

void LevelMap::Open(int level) {
    GetObject()->SetActive(true);
    Build(level);
}

void LevelMap::btn_map_close() {
    GetObject()->SetActive(false);
}

// The state is worked out again from LevelId at the press, not read from how the tile was dressed.
// With LevelId 5, tile 4 replays, 5 starts play and 6 only gives a tip, leaving the map open. The
// other two close the map before play begins.
void LevelMap::btn_map_level(int level) {
    main* m = game.Get();
    if (!m) return;
    switch (TileOf(level, m->LevelId)) {
        case Tile::Locked:
            m->callTip("tip.mapLocked", {{"level", ShowNumber(m->LevelId)}});
            return;
        case Tile::Current:
            btn_map_close();
            m->playLevel();
            return;
        case Tile::Won:
            btn_map_close();
            m->playReplay(level);
            return;
    }
}

// Chapters one under another, each a title row then its levels in rows of `columns`.
void LevelMap::Build(int showLevel) {
    main* m = game.Get();
    engine::Object* content = view ? view->content.Get() : nullptr;
    if (!m || !content || !chapterTemplate || !tileTemplate) return;
    engine::Engine& eng = *GetObject()->GetEngine();
    // The pointers are gathered first, so that destroying a child cannot disturb the list being
    // walked.
    std::vector<engine::Object*> old;
    for (auto& child : content->Children()) old.push_back(child.get());
    for (engine::Object* o : old) eng.Destroy(o);

    const std::vector<Config::LevelDef> levels = TableLevels();
    const std::vector<bool> starts = ChapterStarts(levels);
    const LevelStars& best = m->heldStars();
    const float width = content->size.x;
    // Gaps lie only between tiles: the default sizes give 6 * 140 + 5 * 14 = 910.
    const float rowWidth = static_cast<float>(columns) * tileSize.x + static_cast<float>(columns - 1) * gap.x;
    struct Placed {
        engine::Object* object;
        float top;
    };
    // Tops are measured downwards from 0 at the content's upper edge. They wait here because the
    // final y depends on the total height, which is known only after the loop.
    std::vector<Placed> placed;
    float cursor = 0, shownTop = 0, shownBottom = 0;
    engine::Object* header = nullptr;
    int chapter = 0, chapterStars = 0, chapterLevels = 0, column = 0, allStars = 0;
    // A chapter's stars are complete only when the next chapter starts or the levels run out, so
    // the header is filled in then. Before the first title there is no header to fill.
    const auto closeChapter = [&] {
        if (header)
            SetText(*header, "Stars", ShowNumber(chapterStars) + "/" + ShowNumber(chapterLevels * kMaxStars));
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int id = levels[i].id;
        if (starts[i]) {
            closeChapter();
            // A part-full row still takes up its height. A full one has already moved the cursor
            // on and set column back to 0.
            if (column != 0) cursor += tileSize.y + gap.y;
            header = eng.Instantiate(*chapterTemplate, content);
            SetKey(*header, "Title", "map.chapter", {{"n", ShowNumber(++chapter)}});
            placed.push_back({header, cursor});
            cursor += chapterHeight;
            chapterStars = chapterLevels = column = 0;
        }
        const auto it = best.find(id);
        const int stars = it == best.end() ? 0 : it->second;
        engine::Object* tile = eng.Instantiate(*tileTemplate, content);
        // Centres the row on x = 0: with the default sizes the first tile sits at -455 + 70 = -385
        // and the sixth at 385.
        tile->localPosition.x =
            -rowWidth / 2 + tileSize.x / 2 + static_cast<float>(column) * (tileSize.x + gap.x);
        Dress(*tile, id, stars);
        placed.push_back({tile, cursor});
        if (id == showLevel) {
            // Reaches one title height above the tile, so a level in its chapter's first row comes
            // into view together with the title.
            shownTop = cursor - chapterHeight;
            shownBottom = cursor + tileSize.y;
        }
        chapterStars += stars;
        allStars += stars;
        ++chapterLevels;
        if (++column == columns) {
            column = 0;
            cursor += tileSize.y + gap.y;
        }
    }
    closeChapter();
    // A part-full last row adds no gap below it: by default a single chapter of 7 levels ends at
    // 90 + 176 + 160 = 426.
    if (column != 0) cursor += tileSize.y;
    content->size = {width, std::max(cursor, 1.0f)};
    // Positions are centres, measured from the middle of the content with y growing downwards. In
    // a height of 426, a title 90 high with top 0 lands at -213 + 0 + 45 = -168.
    for (auto& [object, top] : placed) object->localPosition.y = -cursor / 2 + top + object->size.y / 2;
    if (totalLabel)
        totalLabel->SetKey("count.stars",
                           {{"stars", ShowNumber(allStars)},
                            {"total", ShowNumber(static_cast<int>(levels.size()) * kMaxStars)}});
    view->LayoutChildren();
    // A level that is not in the table leaves both bounds at 0, and the view is then not scrolled.
    if (showLevel > 0 && shownBottom > shownTop) view->Show(std::max(0.0f, shownTop), shownBottom);
    eng.MarkDirty();
}

// Reads game without a check, so it may run only after Build has found it set.
void LevelMap::Dress(engine::Object& tile, int level, int stars) {
    const Tile state = TileOf(level, game->LevelId);
    tile.SetName("Level" + std::to_string(level));
    // The tile carries its own level number as text, which is the argument btn_map_level works
    // from.
    if (auto* button = tile.GetComponent<engine::Button>()) button->arg = std::to_string(level);
    if (engine::Object* face = tile.FindChild("Face"))
        if (auto* back = face->GetComponent<engine::Image>())
            back->SetColor(state == Tile::Current ? kCurrentBack
                           : state == Tile::Won   ? kWonBack
                                                  : kLockedBack);
    SetText(tile, "Number", ShowNumber(level));
    if (engine::Object* number = tile.FindChild("Number"))
        if (auto* t = number->GetComponent<engine::Text>())
            t->SetColor(state == Tile::Current ? kWhite : state == Tile::Won ? kDarkNumber : kLockedNumber);
    Show(tile, "Stars", state == Tile::Won);
    Show(tile, "Lock", state == Tile::Locked);
    Show(tile, "Now", state == Tile::Current);
    for (int i = 1; i <= kMaxStars; ++i)
        if (engine::Object* star = tile.FindPath("Stars/Star" + std::to_string(i)))
            if (auto* image = star->GetComponent<engine::Image>())
                image->SetPicture(i <= stars ? starOn : starOff);
}

void LevelMap::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("view", view);
    v.Field("chapterTemplate", chapterTemplate);
    v.Field("tileTemplate", tileTemplate);
    v.Field("totalLabel", totalLabel);
    v.Field("starOn", starOn);
    v.Field("starOff", starOff);
    v.Field("columns", columns);
    v.Field("tileSize", tileSize);
    v.Field("gap", gap);
    v.Field("chapterHeight", chapterHeight);
}

void LevelMap::Handlers(engine::HandlerTable& t) {
    t.Bind("open_map", this, &LevelMap::open_map);
    t.Bind("btn_map_level", this, &LevelMap::btn_map_level);
    t.Bind("btn_map_close", this, &LevelMap::btn_map_close);
}

}  // namespace game
