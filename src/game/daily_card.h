#pragma once
// The daily board's card: today's date, whether today's board is won, the streak and the
// longest one, and the month's days with the won ones marked; from it the board is played and a
// won day's line shared. It lives on the home screen's strip, which says the same in one line
// and opens the card; it follows the clock there, so a new day (or a win) shows at once. Writes
// only its own texts and cells.

#include <cstdint>
#include <string>

#include "engine/core/calendar.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class main;
struct DailyRecord;

class DailyCard final : public engine::Component {
    ENGINE_COMPONENT(DailyCard)
public:
    engine::Ref<main> game;
    engine::Ref<engine::Object> panel;     // the card
    engine::Ref<engine::Text> homeStatus;  // the strip's line
    engine::Ref<engine::Text> dateLabel;
    engine::Ref<engine::Text> statusLabel;
    engine::Ref<engine::Text> streakLabel;
    engine::Ref<engine::Text> monthLabel;
    engine::Ref<engine::Object> days;  // 42 cells, Monday first, filled in week by week
    engine::Ref<engine::Text> playLabel;

    // The line a won day shares.
    static std::string ShareLine(const engine::Date& day, int streak);

    void open_daily();
    void btn_daily_play();
    void btn_daily_share();
    void btn_daily_close();

    void Update(float dt) override;
    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void Refresh(const engine::Date& today);
    void FillMonth(const engine::Date& today, const DailyRecord& record);
    // What was last shown: a new day or a new win shows anew.
    int m_shownDay = -1;
    std::size_t m_shownWins = static_cast<std::size_t>(-1);
    std::uint64_t m_shownTexts = 0;  // the texts' generation the card was written in
};

}  // namespace game
