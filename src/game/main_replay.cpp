// Boards beyond the current level's: a won level played again, which earns stars (and
// kCoinsPerNewStar for each star it adds) but never moves the level, and the day's board, whose
// first win of the day pays kDailyCoins and marks the day. What a win or a loss of any board
// adds to the stars, the days and the coins earned is held with the progress and stored in the
// same commit as the coins it pays.

#include "engine/core/random.h"
#include "engine/core/texts.h"
#include "game/ball_pos.h"
#include "game/daily_board.h"
#include "game/fair_draw.h"
#include "game/level_map.h"
#include "game/level_table.h"
#include "game/main.h"
#include "game/stars_moment.h"

namespace game {

namespace {
constexpr const char* kDailyPill = "daily.pill";
constexpr const char* kDailyPillWords = "daily.pillWords";
constexpr const char* kBackToMapWords = "win.backToMap";
constexpr const char* kLevelsGoOnWords = "win.levelsGoOn";

void SetDayWords(const engine::Ref<engine::Text>& text, int day) {
    const engine::Date date = engine::DateOfDay(day);
    if (text)
        text->SetKey("date.monthDay", {{"month", engine::Tr("month." + ShowNumber(date.month))},
                                       {"day", ShowNumber(date.day)}});
}

// The scene's own label of a text, kept the first time it is rewritten.
const SceneLabel& Kept(const engine::Ref<engine::Text>& text, SceneLabel& kept) {
    if (!kept.kept && text) kept = {true, text->key, text->args, text->text};
    return kept;
}

void Restore(const engine::Ref<engine::Text>& text, const SceneLabel& label) {
    if (!text) return;
    if (label.key.empty())
        text->SetText(label.text);
    else
        text->SetKey(label.key, label.args);
}

void SetKey(const engine::Ref<engine::Text>& text, const char* key) {
    if (text) text->SetKey(key);
}
}  // namespace

void main::playLevel() {
    m_playing = {};
    CreateLevel(LevelId);
}

void main::playReplay(int level) {
    m_playing = {Playing::Kind::Replay, level};
    CreateLevel(level);
}

void main::playDaily(const engine::Date& day) {
    m_playing = {Playing::Kind::Daily, DailyLevel(day, TableLevels()), engine::DayNumber(day)};
    CreateLevel(m_playing.level);
}

int main::levelInPlay() const {
    return m_playing.kind == Playing::Kind::Level ? LevelId : m_playing.level;
}

const LevelStars& main::heldStars() const {
    static const LevelStars none;
    return m_keeper.held.stars ? *m_keeper.held.stars : none;
}

const DailyRecord& main::heldDaily() const {
    static const DailyRecord none;
    return m_keeper.held.daily ? *m_keeper.held.daily : none;
}

// Coins paid by a win or a video, added to the running total; a save without one starts it
// from what its levels below the current one paid.
void main::earn(int paid) {
    if (!m_keeper.held.earned)
        m_keeper.held.earned =
            StartedTotal(LevelId, LastLevelId(), [this](int level) { return levelRecord(level); });
    AddEarned(*m_keeper.held.earned, paid);
}

// The current level's win, before the level rises (the coins a save without a total earned
// before are those of the levels below it): its coins and, for a level of the table, its stars.
void main::noteLevelWon(int level, int paid) {
    earn(paid);
    m_winStars = 0;
    m_winNewBest = false;
    if (level > LastLevelId()) return;
    const bool lost = m_keeper.held.lostLevel == level;
    m_winStars = StarsFor(!m_hinted.empty(), lost);
    if (!m_keeper.held.stars) m_keeper.held.stars.emplace();
    KeepBest(*m_keeper.held.stars, level, m_winStars);
}

void main::addEarnedGold(int gold) {
    const Progress before = m_keeper.held;
    payCoins(gold);
    earn(playerGold - before.gold);
    try {
        dataSave();
    } catch (...) {
        m_keeper.held = before;
        throw;
    }
}

// A replay's or the day's board's win: what it pays, stored with what it earned.
int main::payBoardWin() {
    const int before = playerGold;
    int pay = 0;
    m_winStars = 0;
    m_winNewBest = false;
    if (m_playing.kind == Playing::Kind::Replay) {
        m_winStars = StarsFor(!m_hinted.empty(), m_playing.lost);
        if (!m_keeper.held.stars) m_keeper.held.stars.emplace();
        const int added = KeepBest(*m_keeper.held.stars, m_playing.level, m_winStars);
        m_winNewBest = added > 0;
        if (added == 0) return 0;  // nothing new to store
        pay = added * kCoinsPerNewStar;
    } else {
        if (!m_keeper.held.daily) m_keeper.held.daily.emplace();
        if (!Counts(*m_keeper.held.daily, m_playing.day)) return 0;
        RecordWin(*m_keeper.held.daily, m_playing.day);
        pay = kDailyCoins;
    }
    payCoins(pay);
    earn(playerGold - before);
    saveProgressOrOwe();
    return pay;
}

bool main::boardPlayed() const {
    return static_cast<bool>(m_lastDrop.slot);
}

// A board lost, or given up after a drop: the current level's third star is gone for good,
// stored at once (quietly: what the store refuses goes with the next commit); a replay's for
// that replay.
void main::markBoardLost() {
    if (m_playing.kind == Playing::Kind::Replay) {
        m_playing.lost = true;
        return;
    }
    if (m_playing.kind != Playing::Kind::Level || LevelId > LastLevelId() ||
        m_keeper.held.lostLevel == LevelId)
        return;
    m_keeper.held.lostLevel = LevelId;
    tryCommitQuietly({});
}

void main::showBoardTitle() {
    engine::Object* caption = UI_Game ? UI_Game->FindPath("TopBar/LevelPill/Caption") : nullptr;
    const engine::Ref<engine::Text> pill(caption ? caption->GetComponent<engine::Text>() : nullptr);
    const SceneLabel& scene = Kept(pill, m_sceneWords.pill);
    if (m_playing.kind != Playing::Kind::Daily) {
        Restore(pill, scene);
        return;
    }
    SetKey(pill, kDailyPill);
    SetKey(text_levelid, kDailyPillWords);
}

void main::showWinCard(int wonLevel) {
    const SceneLabel& caption = Kept(win_caption, m_sceneWords.winCaption);
    const SceneLabel& next = Kept(win_nextLabel, m_sceneWords.next);
    const bool daily = m_playing.kind == Playing::Kind::Daily;
    if (daily) {
        SetKey(win_caption, kDailyCaption);
        SetDayWords(win_textLEVEL, m_playing.day);
    } else {
        Restore(win_caption, caption);
    }
    // Only the current level's win has a video bonus: it is four times that level's coins.
    if (m_playing.kind != Playing::Kind::Level) win_btn_ad->SetActive(false);
    if (m_playing.kind == Playing::Kind::Replay)
        SetKey(win_nextLabel, kBackToMapWords);
    else if (daily)
        SetKey(win_nextLabel, kLevelsGoOnWords);
    else
        Restore(win_nextLabel, next);
    if (win_stars) {
        if (m_winStars > 0)
            win_stars->Play(m_winStars, m_winNewBest);
        else
            win_stars->Hide();
    }
    if (win_dailyStreak) {
        win_dailyStreak->GetObject()->SetActive(daily);
        if (daily)
            win_dailyStreak->SetKey("daily.streak",
                                    {{"n", ShowNumber(StreakOn(heldDaily(), m_playing.day).current)}});
    }
    m_endingOwed = m_playing.kind == Playing::Kind::Level && wonLevel == LastLevelId();
}

void main::showLoseTitle() {
    const SceneLabel& caption = Kept(lose_caption, m_sceneWords.loseCaption);
    if (m_playing.kind == Playing::Kind::Daily) {
        SetKey(lose_caption, kDailyCaption);
        SetDayWords(lose_textLEVEL, m_playing.day);
    } else {
        Restore(lose_caption, caption);
    }
}

void main::backToMap() {
    const int replayed = m_playing.level;
    m_playing = {};
    UI_Game->SetActive(false);
    UI_main->SetActive(true);
    UI_maintextLevel->SetText(ShowNumber(LevelId));
    if (levelMap) levelMap->Open(replayed);
}

void main::btn_UI_lose_Back() {
    open_main();
    UI_maintextLevel->SetText(ShowNumber(LevelId));
    m_playing = {};
}

// The day's board is dealt from the date's own seed, after the picker's pictures (which follow
// what the player owns), and the game's own draws go on as if it had not been dealt.
FairDraw main::drawDailyBoard(const Config::LevelDef& level) {
    const engine::Random::State kept = engine::Random::SaveState();
    engine::Random::Seed(DailySeed(engine::DateOfDay(m_playing.day)));
    FairDraw fair = drawBoard(level);
    engine::Random::RestoreState(kept);
    return fair;
}

}  // namespace game
