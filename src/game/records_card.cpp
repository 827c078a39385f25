/*
 * Fills the card's texts from the progress the controller holds each time open_records runs, and
 * hides the card on close. The two helpers split the work: SetWords takes finished text, such as a
 * "won/total" pair, and SetDays passes a number to a text key. Either one skips a text that is not
 * set.
 */
#include "game/records_card.h"

#include <algorithm>

#include "engine/core/calendar.h"
#include "game/daily_record.h"
#include "game/level_stars.h"
#include "game/level_table.h"
#include "game/main.h"

namespace game {

namespace {
void SetWords(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (text) text->SetText(words);
}

void SetDays(const engine::Ref<engine::Text>& text, int days) {
    if (text) text->SetKey("count.days", {{"n", ShowNumber(days)}});
}
}  // namespace

// Levels won are those below the current one; past the table's end, every level of it.
void RecordsCard::open_records() {
    GetObject()->SetActive(true);
    const main* m = game.Get();
    // The card is active by now, so without a controller it opens with the texts it already had.
    if (!m) return;
    const int tableLevels = static_cast<int>(TableLevels().size());
    // With 50 levels in the table, LevelId 1 gives 0 won, 8 gives 7, and 51 or more gives 50.
    const int won = std::clamp(m->LevelId - 1, 0, tableLevels);
    const Streak s = StreakOn(m->heldDaily(), engine::DayNumber(engine::Today()));
    SetWords(levels, ShowNumber(won) + "/" + ShowNumber(tableLevels));
    SetWords(stars, ShowNumber(TotalStars(m->heldStars())) + "/" + ShowNumber(tableLevels * kMaxStars));
    SetDays(daily, static_cast<int>(m->heldDaily().won.size()));
    SetDays(streak, s.current);
    SetDays(longest, s.longest);
}

void RecordsCard::btn_records_close() {
    GetObject()->SetActive(false);
}

void RecordsCard::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("levels", levels);
    v.Field("stars", stars);
    v.Field("daily", daily);
    v.Field("streak", streak);
    v.Field("longest", longest);
}

void RecordsCard::Handlers(engine::HandlerTable& t) {
    t.Bind("open_records", this, &RecordsCard::open_records);
    t.Bind("btn_records_close", this, &RecordsCard::btn_records_close);
}

}  // namespace game
