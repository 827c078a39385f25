#pragma once
// The player's records on one small card: levels won, stars, daily boards won, the current and
// the longest streak. Filled each time it opens; writes only its own texts.

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class main;

class RecordsCard final : public engine::Component {
    ENGINE_COMPONENT(RecordsCard)
public:
    engine::Ref<main> game;
    engine::Ref<engine::Text> levels;
    engine::Ref<engine::Text> stars;
    engine::Ref<engine::Text> daily;
    engine::Ref<engine::Text> streak;
    engine::Ref<engine::Text> longest;

    void open_records();
    void btn_records_close();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;
};

}  // namespace game
