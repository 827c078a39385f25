#pragma once
// The home screen's progress: the chapter of the current level and its place there, as text
// ("第2章 12/18") and as a bar filled to that share; past the table's last level, the count of
// endless play ("无尽模式 第3盘") and a full bar. It follows the level whenever it changes.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class main;

class ChapterProgress final : public engine::Component {
    ENGINE_COMPONENT(ChapterProgress)
public:
    engine::Ref<main> game;  // whose level it follows
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Object> fill;  // grows from the bar's left end
    float barWidth = 600;

    void Update(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ShowProgress(const char* key, engine::TextArgs args, float share);
    int m_shownLevel = -1;
};

}  // namespace game
