/*
 * Keeps the home strip's line and the daily card in step with the clock, the daily record and the
 * language. Update compares what was last shown with the present state and calls Refresh when
 * something differs; Refresh writes the texts and, while the panel is showing, has FillMonth paint
 * the days. The button methods open and close the panel, start today's board through `game`, or
 * copy a won day's line. The record is read here and not written.
 */
#include "game/daily_card.h"

#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/io/clipboard.h"
#include "game/daily_board.h"
#include "game/daily_record.h"
#include "game/main.h"

namespace game {

namespace {
// Six weeks of seven days: a month of 31 days that starts on a Sunday needs 6 + 31 = 37 cells,
// more than five weeks hold.
constexpr int kCells = 42;
// The palette's green and primary: white numbers read on both.
const engine::Color kWonDay{0.039f, 0.420f, 0.322f, 1};
const engine::Color kToday{0.702f, 0.302f, 0, 1};
const engine::Color kPlainDay{0.953f, 0.886f, 0.8f, 1};
// Alpha 0 hides a cell's image while the cell itself stays active.
const engine::Color kNoDay{0, 0, 0, 0};
const engine::Color kDarkWords{0.29f, 0.216f, 0.157f, 1};
const engine::Color kWhite{1, 1, 1, 1};

void SetKey(const engine::Ref<engine::Text>& text, const char* key, engine::TextArgs args = {}) {
    if (text) text->SetKey(key, std::move(args));
}

std::string MonthName(int month) {
    return engine::Tr("month." + ShowNumber(month));
}
}  // namespace

std::string DailyCard::ShareLine(const engine::Date& day, int streak) {
    return engine::Tr("daily.shareLine", {{"date", engine::FormatDate(day)}, {"n", ShowNumber(streak)}});
}

void DailyCard::open_daily() {
    // Shown before Refresh, which fills the month only when the panel is active.
    if (panel) panel->SetActive(true);
    m_shownDay = -1;
    Refresh(engine::Today());
}

void DailyCard::btn_daily_close() {
    if (panel) panel->SetActive(false);
}

void DailyCard::btn_daily_play() {
    if (!game) return;
    btn_daily_close();
    game->playDaily(engine::Today());
}

void DailyCard::btn_daily_share() {
    if (!game) return;
    // The date is read once, so the win check, the streak and the shared line all speak of the
    // same day even if midnight passes meanwhile.
    const engine::Date today = engine::Today();
    const int day = engine::DayNumber(today);
    // Without a win today the player gets a tip and the clipboard is left alone.
    if (!WonOn(game->heldDaily(), day)) {
        game->callTip("tip.dailyShareFirst");
        return;
    }
    const bool copied = engine::CopyText(ShareLine(today, StreakOn(game->heldDaily(), day).current));
    game->callTip(copied ? "tip.dailyCopied" : "tip.dailyNotCopied");
}

void DailyCard::Update(float) {
    if (!game) return;
    const engine::Date today = engine::Today();
    // The date's words are made of the catalogue's month and weekday names: a new language writes them again.
    if (engine::DayNumber(today) != m_shownDay || game->heldDaily().won.size() != m_shownWins ||
        engine::Texts::Generation() != m_shownTexts)
        Refresh(today);
}

void DailyCard::Refresh(const engine::Date& today) {
    const DailyRecord& record = game->heldDaily();
    const int day = engine::DayNumber(today);
    // Set before FillMonth runs, which finds today's cell by m_shownDay. All three marks are
    // stored here, so Update stays quiet until one of them changes.
    m_shownDay = day;
    m_shownWins = record.won.size();
    m_shownTexts = engine::Texts::Generation();
    const bool won = WonOn(record, day);
    const Streak streak = StreakOn(record, day);
    const std::string n = ShowNumber(streak.current);
    SetKey(homeStatus, won ? "daily.homeWon" : "daily.homeOpen", {{"n", n}});
    SetKey(dateLabel, "daily.date",
           {{"year", ShowNumber(today.year)},
            {"month", MonthName(today.month)},
            {"day", ShowNumber(today.day)},
            {"weekday", engine::Tr("weekday." + ShowNumber(engine::Weekday(today)))}});
    // A won day comes first, so the coins are offered only on a day that is not yet won and that
    // Counts accepts.
    if (won)
        SetKey(statusLabel, "daily.statusWon");
    else if (Counts(record, day))
        SetKey(statusLabel, "daily.statusOpen", {{"n", ShowNumber(kDailyCoins)}});
    else
        SetKey(statusLabel, "daily.statusEarly");
    SetKey(streakLabel, "daily.streakAndLongest", {{"n", n}, {"longest", ShowNumber(streak.longest)}});
    SetKey(monthLabel, "daily.month", {{"year", ShowNumber(today.year)}, {"month", MonthName(today.month)}});
    SetKey(playLabel, won ? "daily.playAgain" : "daily.play");
    // A closed card skips the grid; open_daily refreshes again, so the month is up to date
    // whenever the card is opened.
    if (panel && panel->ActiveInHierarchy()) FillMonth(today, record);
}

// Cell i is the i-th day from the Monday on or before the first of the month.
void DailyCard::FillMonth(const engine::Date& today, const DailyRecord& record) {
    if (!days) return;
    const engine::Date first{today.year, today.month, 1};
    // The number of cells before the first, with Monday as 0. For a month that starts on a
    // Thursday it is 3: cell 3 gets date 1, cell 0 gets -2 and stays blank, and the 31st lands in
    // cell 33.
    const int lead = engine::Weekday(first);
    const int length = engine::DaysInMonth(today.year, today.month);
    const int firstDay = engine::DayNumber(first);
    for (int i = 0; i < kCells && i < static_cast<int>(days->ChildCount()); ++i) {
        engine::Object& cell = *days->Child(static_cast<std::size_t>(i));
        const int date = i - lead + 1;
        const bool inMonth = date >= 1 && date <= length;
        const int day = firstDay + date - 1;
        // The inMonth test matters because blank cells still work out to real days of the months
        // beside this one; without it a win on the last day of the previous month would be marked
        // here. If today is won it takes the won colour, as that is tested first below.
        const bool won = inMonth && WonOn(record, day), isToday = inMonth && day == m_shownDay;
        // A cell outside the month keeps its place in the grid, showing nothing.
        if (auto* back = cell.GetComponent<engine::Image>())
            back->SetColor(!inMonth ? kNoDay : won ? kWonDay : isToday ? kToday : kPlainDay);
        if (engine::Object* number = cell.FindChild("Number"))
            if (auto* t = number->GetComponent<engine::Text>()) {
                t->SetText(inMonth ? ShowNumber(date) : "");
                t->SetColor(won || isToday ? kWhite : kDarkWords);
            }
        // Set both ways, as the same cells serve every month and a check left from the last one
        // has to go.
        if (engine::Object* mark = cell.FindChild("Check")) mark->SetActive(won);
    }
    GetObject()->GetEngine()->MarkDirty();
}

void DailyCard::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("panel", panel);
    v.Field("homeStatus", homeStatus);
    v.Field("dateLabel", dateLabel);
    v.Field("statusLabel", statusLabel);
    v.Field("streakLabel", streakLabel);
    v.Field("monthLabel", monthLabel);
    v.Field("days", days);
    v.Field("playLabel", playLabel);
}

void DailyCard::Handlers(engine::HandlerTable& t) {
    t.Bind("open_daily", this, &DailyCard::open_daily);
    t.Bind("btn_daily_play", this, &DailyCard::btn_daily_play);
    t.Bind("btn_daily_share", this, &DailyCard::btn_daily_share);
    t.Bind("btn_daily_close", this, &DailyCard::btn_daily_close);
}

}  // namespace game
