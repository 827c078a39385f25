#include "game/daily_card.h"

#include "engine/core/engine.h"
#include "engine/io/clipboard.h"
#include "game/daily_board.h"
#include "game/daily_record.h"
#include "game/main.h"

namespace game {

namespace {
constexpr const char* kWeekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
constexpr int kCells = 42;
const engine::Color kWonDay{0.063f, 0.675f, 0.518f, 1};
const engine::Color kToday{1, 0.624f, 0.263f, 1};
const engine::Color kPlainDay{0.953f, 0.886f, 0.8f, 1};
const engine::Color kNoDay{0, 0, 0, 0};
const engine::Color kDarkWords{0.29f, 0.216f, 0.157f, 1};
const engine::Color kWhite{1, 1, 1, 1};

void SetWords(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (text) text->SetText(words);
}

std::string StreakWords(const Streak& s) {
    return "连胜 " + ShowNumber(s.current) + " 天 · 最长 " + ShowNumber(s.longest) + " 天";
}
}  // namespace

std::string DailyCard::ShareLine(const engine::Date& day, int streak) {
    return "喵喵数一数 每日 " + engine::FormatDate(day) + " 已完成 连胜 " + ShowNumber(streak) + " 天";
}

void DailyCard::open_daily() {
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
    const engine::Date today = engine::Today();
    const int day = engine::DayNumber(today);
    if (!WonOn(game->heldDaily(), day)) {
        game->callTip("完成今天的挑战就能分享啦");
        return;
    }
    const bool copied = engine::CopyText(ShareLine(today, StreakOn(game->heldDaily(), day).current));
    game->callTip(copied ? "已复制，快去分享吧" : "没能复制，请稍后再试");
}

void DailyCard::Update(float) {
    if (!game) return;
    const engine::Date today = engine::Today();
    if (engine::DayNumber(today) != m_shownDay || game->heldDaily().won.size() != m_shownWins) Refresh(today);
}

void DailyCard::Refresh(const engine::Date& today) {
    const DailyRecord& record = game->heldDaily();
    const int day = engine::DayNumber(today);
    m_shownDay = day;
    m_shownWins = record.won.size();
    const bool won = WonOn(record, day);
    const Streak streak = StreakOn(record, day);
    SetWords(homeStatus,
             (won ? "今日已完成 · 连胜 " : "今日未完成 · 连胜 ") + ShowNumber(streak.current) + " 天");
    SetWords(dateLabel, ShowNumber(today.year) + "年" + ShowNumber(today.month) + "月" +
                            ShowNumber(today.day) + "日 星期" + kWeekdays[engine::Weekday(today)]);
    SetWords(statusLabel, won ? "今天的已完成，明天再来"
                          : Counts(record, day)
                              ? "今天的还没完成，赢了得 " + ShowNumber(kDailyCoins) + " 金币"
                              : "日期早于上次完成的那天，这盘不计入");
    SetWords(streakLabel, StreakWords(streak));
    SetWords(monthLabel, ShowNumber(today.year) + "年" + ShowNumber(today.month) + "月");
    SetWords(playLabel, won ? "再玩一次" : "开始挑战");
    if (panel && panel->ActiveInHierarchy()) FillMonth(today, record);
}

// Cell i is the i-th day from the Monday on or before the first of the month.
void DailyCard::FillMonth(const engine::Date& today, const DailyRecord& record) {
    if (!days) return;
    const engine::Date first{today.year, today.month, 1};
    const int lead = engine::Weekday(first);
    const int length = engine::DaysInMonth(today.year, today.month);
    const int firstDay = engine::DayNumber(first);
    for (int i = 0; i < kCells && i < static_cast<int>(days->ChildCount()); ++i) {
        engine::Object& cell = *days->Child(static_cast<std::size_t>(i));
        const int date = i - lead + 1;
        const bool inMonth = date >= 1 && date <= length;
        const int day = firstDay + date - 1;
        const bool won = inMonth && WonOn(record, day), isToday = inMonth && day == m_shownDay;
        // A cell outside the month keeps its place in the grid, showing nothing.
        if (auto* back = cell.GetComponent<engine::Image>())
            back->SetColor(!inMonth ? kNoDay : won ? kWonDay : isToday ? kToday : kPlainDay);
        if (engine::Object* number = cell.FindChild("Number"))
            if (auto* t = number->GetComponent<engine::Text>()) {
                t->SetText(inMonth ? ShowNumber(date) : "");
                t->SetColor(won || isToday ? kWhite : kDarkWords);
            }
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
