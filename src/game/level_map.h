#pragma once
// The map of every level of the table, chapter by chapter: each level locked, current or won
// with its best stars, each chapter with its stars out of the most it can hold. A won level's
// tile plays it again, the current one starts it as the start button does, a locked one says
// which level opens it. Built anew at each opening from the templates, in a ScrollView that
// opens on a given level. Past the table's last level every level is won.

#include "engine/core/component.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"

namespace game {

class main;

class LevelMap final : public engine::Component {
    ENGINE_COMPONENT(LevelMap)
public:
    enum class Tile { Locked, Current, Won };

    engine::Ref<main> game;
    engine::Ref<engine::ScrollView> view;
    engine::Ref<engine::Object> chapterTemplate;
    engine::Ref<engine::Object> tileTemplate;
    engine::Ref<engine::Text> totalLabel;  // the stars of every chapter
    engine::Sprite starOn, starOff;
    int columns = 6;
    engine::Vec3 tileSize{140, 160, 0};
    engine::Vec3 gap{14, 16, 0};
    float chapterHeight = 90;

    // Shows the map with `level` in view.
    void Open(int level);
    static Tile TileOf(int level, int levelId);

    // Handlers: from the home screen (the current level in view), a tile, the close button.
    void open_map();
    void btn_map_level(int level);
    void btn_map_close();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void Build(int showLevel);
    void Dress(engine::Object& tile, int level, int stars);
};

}  // namespace game
