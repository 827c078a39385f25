/*
 * Holds the player's progress and carries it between the store and the screens. Start loads the
 * tables, then reads the stored progress or sets up the first one, and fills the labels from it.
 * Loading checks the values one by one, repairs those it cannot use and gathers the reasons in one
 * list. Saving goes through m_keeper in three ways: dataSave throws on failure, tryCommit answers
 * false, and saveProgressOrOwe leaves the progress owed. Owed progress is tried again by
 * storeOwed, on a pause and at quit among other times.
 */
#include "game/main.h"

#include <optional>
#include <utility>
#include <vector>

#include "config/configure.h"
#include "config/level_def_manager.h"
#include "config/level_fair.h"
#include "config/shop_def_manager.h"
#include "config/table_limits.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/save_store.h"
#include "engine/sdk/analytics.h"
#include "framework/single_instance.h"
#include "game/count_up.h"
#include "game/first_move.h"
#include "game/language.h"
#include "game/lessons.h"
#include "game/level_map.h"
#include "game/level_table.h"
#include "game/one_c.h"
#include "game/progress_parts.h"
#include "game/progress_repair.h"
#include "game/progress_rules.h"
#include "game/sound_switches.h"
#include "game/sounds.h"
#include "game/stars_moment.h"
#include "game/stored_items.h"
#include "services/ad_controller.h"

namespace game {

// Empty until Start sets it, so code that runs earlier, such as another component's Awake, cannot
// count on it.
engine::Ref<main> main::themain;

namespace {
constexpr const char* kFirstStart = "firstStart";
// These names are places in kProgressKeys, the list HoldsProgress walks. Reordering that list
// would make a field read and check another field's stored value.
constexpr const char* kLevelId = kProgressKeys[0];
constexpr const char* kPlayerGold = kProgressKeys[1];
constexpr const char* kPlayerHadCats = kProgressKeys[2];
constexpr const char* kPlayerHadToys = kProgressKeys[3];
constexpr const char* kPlayerHadBg = kProgressKeys[4];

constexpr int kFirstLevel = 1;
constexpr int kFirstGold = 100;
constexpr float kMusicFadeInSeconds = 2.0f;
constexpr float kMusicVolume = 0.6f;  // under the effects, which carry the play

// The items are marked both bought and in use, so a first start has something chosen in each list
// at once.
PlayerItems Owned(std::initializer_list<int> sids) {
    PlayerItems items;
    for (int sid : sids) items[sid] = PlayerItem{true, true};
    return items;
}
PlayerItems FirstCats() {
    return Owned({kFirstCat});
}
PlayerItems FirstToys() {
    return Owned({kFirstToyOfKind[0], kFirstToyOfKind[1], kFirstToyOfKind[2]});
}
PlayerItems FirstBackgrounds() {
    return Owned({kFirstBackground});
}

constexpr const char* kStoreReplacedTip = "tip.storeReplaced";
constexpr const char* kStoreRepairedTip = "tip.storeRepaired";
constexpr const char* kProgressOwedTip = "tip.progressOwed";
constexpr const char* kCoinsAtBoundTip = "tip.coinsAtBound";

// A key that cannot be read takes its first-start value; one that holds a value the game cannot
// play with is repaired, keeping what the player owns. The reason goes to `faults`.
template <class T, class Rule, class Repair>
T LoadChecked(engine::SaveStore& store, const char* key, T firstValue, Rule rule, Repair repair,
              std::vector<std::pair<std::string, std::string>>& faults) {
    try {
        T value = store.Load<T>(key);
        // A rule answers a reason when the value cannot be used and nothing when it can. The
        // repair gets the value itself, not the first-start one, so it can keep what is still
        // good.
        if (std::optional<std::string> why = rule(value)) {
            faults.emplace_back(key, *why);
            return repair(std::move(value));
        }
        return value;
    } catch (const engine::SaveStoreError& e) {
        // Only store errors are turned into a fault and a first-start value. Any other exception
        // leaves the load.
        faults.emplace_back(key, e.what());
        return firstValue;
    }
}

// A list of owned items is read within the shop's size and holds only bought records; what
// is left must still be one the game can play with, or it is repaired too.
template <class Rule, class Repair>
PlayerItems LoadItemsChecked(engine::SaveStore& store, const char* key, int kind, const ShopTable& shop,
                             PlayerItems firstValue, Rule rule, Repair repair,
                             std::vector<std::pair<std::string, std::string>>& faults) {
    try {
        StoredItems stored = LoadStoredItems(store, key, kind, shop);
        // The unbought check must look at the items before the next line moves them away. The
        // first reason found is the one reported: a fault of the stored form, then an unbought
        // item, then a list the rule turns down.
        std::optional<std::string> why = stored.fault ? stored.fault : UnboughtFault(stored.items);
        PlayerItems items = WithoutUnbought(std::move(stored.items));
        // The rule sees the list after the unbought items are gone, because dropping them can
        // itself leave a list that cannot be played with.
        if (std::optional<std::string> unplayable = rule(items)) {
            if (!why) why = unplayable;
            items = repair(std::move(items));
        }
        if (why) faults.emplace_back(key, *why);
        return items;
    } catch (const engine::SaveStoreError& e) {
        faults.emplace_back(key, e.what());
        return firstValue;
    }
}

// A single progress key is enough, even without the marker. Otherwise Start would take such a
// store for a new one and write the first-start values over what the player has.
bool HoldsProgress(engine::SaveStore& store) {
    if (store.KeyExists(kFirstStart)) return true;
    for (const char* key : kProgressKeys)
        if (store.KeyExists(key)) return true;
    return false;
}

// Only the presence of this key is tested here, so the number stored has no meaning of its own.
void SaveFirstStartMarker(engine::SaveStore& store) {
    store.Save(kFirstStart, 1);
}

nlohmann::json DescribeItems(const PlayerItems& items) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& [sid, item] : items)
        out.push_back({{"sid", sid}, {"isBuy", item.isBuy}, {"isUse", item.isUse}});
    return out;
}
}  // namespace

std::string ShowNumber(int value) {
    return std::to_string(value);
}

void main::Awake() {
    engine::sdk::Analytics::StartSession(analyticsAppKey, analyticsChannel);
    engine::sdk::Analytics::SetExceptionReporting(true);
}

void main::OnApplicationPause(bool paused) {
    engine::Audio().Pause(paused);
    // A paused program may be ended without coming back, so this is a chance to store what is
    // owed. The answer is not needed: what is refused stays owed.
    if (paused) storeOwed();
    if (paused) {
        engine::Log::Info("进入后台");
        engine::sdk::Analytics::StopSession();
    } else {
        engine::Log::Info("进入前台");
    }
}

// A win or a change the store still refuses here would be lost: the quit fails, so the program
// says so and ends with a failure status.
void main::OnApplicationQuit() {
    // Ends the session before the save is tried, since the throw below would otherwise skip it.
    engine::sdk::Analytics::StopSession();
    engine::Log::Info("111");
    if (!storeOwed())
        throw engine::SaveStoreError("the progress (level " + ShowNumber(LevelId) + ", " +
                                     ShowNumber(playerGold) + " coins) cannot be saved; it is lost");
}

// The order matters. The tables come first because the limits check, dataLoad and applyBackground
// read them, and allShopPool must point at the shop table before dataLoad follows it. The labels
// and background are set only after the progress is in the fields, whichever branch filled them.
void main::Start() {
    Config::Configure::LoadConfigure(Config::Loading::Synchronous);
    Config::RequireTableLimits(*Utils::SingleInstance<Config::LevelDefManager>::instance(),
                               *Utils::SingleInstance<Config::ShopDefManager>::instance());
    Utils::SingleInstance<Config::LevelFairManager>::instance()->LoadIfPresent();
    allShopPool = &Utils::SingleInstance<Config::ShopDefManager>::instance()->Data();
    themain = this;
    connectAds();

    engine::SaveStore& store = engine::PlayerStore();
    if (HoldsProgress(store)) {
        dataLoad();
        // Progress without the marker gets it as a step of the next commit. The storeOwed call
        // tries that commit now if progressOwed reports something waiting, and a refusal does not
        // stop the start.
        if (!store.KeyExists(kFirstStart)) {
            m_keeper.BeforeNextCommit(SaveFirstStartMarker);
            storeOwed();
        }
    } else {
        firstStart();
    }
    // Told once: the next start finds the store sound.
    if (engine::PlayerStoreKeptAside())
        callTip(kStoreReplacedTip);
    else if (m_progressRepaired)
        callTip(kStoreRepairedTip);

    applyBackground();
    UI_maintextLevel->SetText(ShowNumber(LevelId));
    updateGoldUI();
    // The stored sound choices are applied before the music begins, so they are already in force
    // when it does.
    SoundSwitches::ApplySaved();
    engine::Audio().SetMusicVolume(kMusicVolume);
    engine::Audio().PlayMusic(Sounds::kMusic, kMusicFadeInSeconds);

    // The numbered members are gathered into arrays so that one loop can fill the tables. Those
    // tables are keyed from 1 and the arrays from 0: row 3 takes rows[2], which is DicOnes3, and
    // lines[2], which is line3. Both arrays must stay in row order.
    RowMap* rows[] = {&DicOnes1, &DicOnes2, &DicOnes3, &DicOnes4, &DicOnes5,
                      &DicOnes6, &DicOnes7, &DicOnes8, &DicOnes9};
    engine::Ref<engine::Object>* lines[] = {&line1, &line2, &line3, &line4, &line5,
                                            &line6, &line7, &line8, &line9};
    for (int r = 1; r <= 9; ++r) {
        DicOnesM[r] = rows[r - 1];
        oneHeng[r] = *lines[r - 1];
    }
}

// The ad controller knows nothing of the game: it calls back for the bonus and for a tip.
void main::connectAds() {
    if (!theAD) return;
    // The callbacks hold a Ref and test it at each call, so a call that comes after this object is
    // gone does nothing. Capturing a bare this would leave them with a dangling pointer.
    engine::Ref<main> self(this);
    theAD->onVideoComplete = [self] {
        if (self) self->videoWatched();
    };
    theAD->onTip = [self](const std::string& key) {
        if (self) self->callTip(key);
    };
    theAD->onVideoState = [self](RewardVideoState state) {
        if (self) self->showVideoState(state);
    };
}

// The marker and the defaults commit together: a store never holds one without the other. A
// store that refuses them (another program holds its lock) leaves both owed, and the game plays.
void main::firstStart() {
    LevelId = kFirstLevel;
    playerGold = kFirstGold;
    playerHadCats = FirstCats();
    playerHadToys = FirstToys();
    playerHadBg = FirstBackgrounds();
    // Must be queued before the save below, or that commit would go out without the marker.
    m_keeper.BeforeNextCommit(SaveFirstStartMarker);
    saveProgressOrOwe();
    // Reads the values back only if they were stored. While they are owed the store does not hold
    // them, and loading would report missing keys as faults and start a repair.
    if (!progressOwed()) dataLoad();
}

// For callers that must not go on after a failed save: Commit throws, and the flag is then left as
// it was. After a success the flag is cleared, so a later refusal is told to the player again.
void main::dataSave() {
    m_keeper.Commit();
    m_owedTold = false;
}

// For a change that can be called off: the player gets a tip, and the false answer lets the caller
// undo what it was about to do. tryCommitQuietly is the same without the tip, for callers that
// tell the player in their own way.
bool main::tryCommit(const SavesBeside& beside) {
    if (tryCommitQuietly(beside)) return true;
    callTip(kChangeNotSavedTip);
    return false;
}

bool main::tryCommitQuietly(const SavesBeside& beside) {
    if (!m_keeper.TryCommit(beside)) return false;
    m_owedTold = false;
    return true;
}

// For progress that must not be called off, such as a win: a refusal leaves it owed and play goes
// on. Three refusals in a row give one tip; after a commit succeeds, the next refusal gives a new
// one.
void main::saveProgressOrOwe() {
    if (m_keeper.CommitOrOwe()) {
        m_owedTold = false;
        return;
    }
    if (!m_owedTold) callTip(kProgressOwedTip);
    m_owedTold = true;
}

// True means nothing is owed any more, either because nothing was or because this try went
// through. It is cheap to call when nothing waits, as no commit is made then.
bool main::storeOwed() {
    if (!progressOwed()) return true;
    saveProgressOrOwe();
    return !progressOwed();
}

// A value the game cannot use is repaired in the store too, so the player is told only once,
// but never before a copy of the store as found is kept aside.
void main::dataLoad() {
    // Fills the fields from the store and gathers what was wrong in faults. It needs allShopPool
    // set, since the item lists are checked against the shop's records.
    engine::SaveStore& store = engine::PlayerStore();
    const ShopTable& shop = *allShopPool;
    std::vector<std::pair<std::string, std::string>> faults;
    LevelId = LoadChecked(store, kLevelId, kFirstLevel, LevelFault, RepairedLevel, faults);
    playerGold = LoadChecked(store, kPlayerGold, kFirstGold, GoldFault, RepairedGold, faults);
    playerHadCats = LoadItemsChecked(
        store, kPlayerHadCats, Config::ShopKind::kCatSkin, shop, FirstCats(),
        [&](const PlayerItems& v) { return CatsFault(v, shop); }, RepairedCats, faults);
    playerHadToys = LoadItemsChecked(
        store, kPlayerHadToys, Config::ShopKind::kToy, shop, FirstToys(),
        [&](const PlayerItems& v) { return ToysFault(v, shop); },
        [&](PlayerItems v) { return RepairedToys(std::move(v), shop); }, faults);
    playerHadBg = LoadItemsChecked(store, kPlayerHadBg, Config::ShopKind::kBackground, shop,
                                   FirstBackgrounds(), BackgroundsFault, RepairedBackgrounds, faults);
    // The set of level ids starts empty and is filled by the loop below, which has to finish
    // before LoadProgressParts uses the check.
    PartsCheck check{{},
                     LastLevelId(),
                     [this](int level) { return levelRecord(level); },
                     engine::DayNumber(engine::Today())};
    for (const Config::LevelDef& level : TableLevels()) check.tableLevels.insert(level.id);
    LoadProgressParts(store, m_keeper.held, check, faults);
    const std::optional<std::string> languageFault = StoredLanguageFault(store);
    if (languageFault) faults.emplace_back(kLanguageKey, *languageFault);
    // With nothing to repair the store is not written at all, so an ordinary start makes neither a
    // copy nor a commit.
    if (faults.empty()) return;

    for (auto& [key, why] : faults)
        engine::Log::Warning("progress key \"" + key + "\" cannot be used (" + why + "); it is repaired");
    // The copy is made inside the repair's own commit, once it holds the store's lock: a store
    // another program holds is neither copied nor repaired until a commit can be made, so each
    // fault is kept aside once.
    m_keeper.BeforeNextCommit([kept = false](engine::SaveStore&) mutable {
        if (kept) return;  // a commit refused after the copy: the copy still holds the store as found
        const std::filesystem::path copy = engine::KeepPlayerStoreCopy();
        kept = true;
        engine::Log::Error("the progress store holds values the game cannot use; it is kept as " +
                           copy.string() + " and they are repaired");
    });
    // A language the game cannot show is dropped: the system's is in use already.
    if (languageFault) m_keeper.BeforeNextCommit([](engine::SaveStore& s) { s.Erase(kLanguageKey); });
    // The fields already hold the repaired values, so this stores them together with the queued
    // steps. If the store refuses, play goes on with the repaired values and the commit is owed.
    saveProgressOrOwe();
    // Set even when the repair is still owed; Start reads it afterwards to choose its tip.
    m_progressRepaired = true;
}

// Stored before it is held, so a save that fails leaves the coins as they were. The whole
// record is stored, not the coins alone: a win still owed goes with its bonus, never after it.
void main::addGold(int gold) {
    // The old amount is kept because taking gold off again could give a wrong result. Five coins
    // below the bound, a gift of 10 adds only 5, and subtracting 10 would leave the player 5
    // short.
    const int before = playerGold;
    payCoins(gold);
    try {
        dataSave();
    } catch (...) {
        // Any failure puts the coins back before it is passed on, so the caller sees the error
        // with playerGold unchanged.
        playerGold = before;
        throw;
    }
}

void main::payCoins(int gold) {
    // Changes only the held amount: storing it and calling updateGoldUI are left to the caller.
    // The tip comes when a gain ends on the bound, even if it fits exactly, and not when gold is 0
    // or negative.
    playerGold = CappedAdd(playerGold, gold);
    if (gold > 0 && playerGold == kProgressBound) callTip(kCoinsAtBoundTip);
}

void main::updateGoldUI() {
    text_goldnum->SetText(ShowNumber(playerGold));
}

void main::applyBackground() {
    // Looks up the background in use among the shop's records, by kind and sid together. The break
    // ends only the search through the shop, and a sid with no record leaves the picture as it is.
    for (auto& [sid, item] : playerHadBg) {
        if (!item.isUse) continue;
        for (auto& [id, def] : *allShopPool) {
            if (def->type == Config::ShopKind::kBackground && def->sid == sid) {
                gameBg->SetPicture(engine::Resources::LoadSprite(def->bgpic));
                break;
            }
        }
    }
}

// Field hands the visitor the member itself, while Show hands it a function that makes JSON from
// the present state. Show suits what is not a plain member value, such as the item lists and the
// parts held by m_keeper.
void main::Fields(engine::FieldVisitor& v) {
    v.Field("LevelId", LevelId);
    v.Field("playerGold", playerGold);
    v.Show("playerHadCats", [this] { return DescribeItems(playerHadCats); });
    v.Show("playerHadToys", [this] { return DescribeItems(playerHadToys); });
    v.Show("playerHadBg", [this] { return DescribeItems(playerHadBg); });
    v.Show("levelStars", [this] { return EncodeLevelStars(heldStars()); });
    v.Show("dailyRecord", [this] { return EncodeDailyRecord(heldDaily()); });
    v.Show("coinsEarned", [this] {
        return m_keeper.held.earned ? EncodeCoinsEarned(*m_keeper.held.earned) : nlohmann::json(nullptr);
    });
    v.Show("playing", [this] {
        // Indexed by the number behind m_playing.kind, so these names must stay in the order of
        // that enum, and a new kind needs a name here.
        static constexpr const char* kKinds[] = {"level", "replay", "daily"};
        return nlohmann::json{{"kind", kKinds[static_cast<int>(m_playing.kind)]}, {"level", levelInPlay()}};
    });
    v.Show("theC", [this] { return theC ? nlohmann::json(theC->id) : nlohmann::json(nullptr); });
    v.Field("Ones", Ones);
    v.Field("line1", line1);
    v.Field("line2", line2);
    v.Field("line3", line3);
    v.Field("line4", line4);
    v.Field("line5", line5);
    v.Field("line6", line6);
    v.Field("line7", line7);
    v.Field("line8", line8);
    v.Field("line9", line9);
    v.Field("UI_gamePosScale", UI_gamePosScale);
    v.Field("gameScale", gameScale);
    v.Field("catsName", catsName);
    v.Field("isLose", isLose);
    v.Field("gameBg", gameBg);
    v.Field("Shoots", Shoots);
    v.Field("shootPos", shootPos);
    v.Field("Ball_1", Ball_1);
    v.Field("Ball_2", Ball_2);
    v.Field("Ball_3", Ball_3);
    v.Field("Ball_20", Ball_20);
    v.Field("nowChoice", nowChoice);
    v.Field("nowChoiceObj", nowChoiceObj);
    v.Field("UI_main", UI_main);
    v.Field("UI_maintextLevel", UI_maintextLevel);
    v.Field("UI_Game", UI_Game);
    v.Field("text_levelid", text_levelid);
    v.Field("text_goldnum", text_goldnum);
    v.Field("UI_Win", UI_Win);
    v.Field("win_textLEVEL", win_textLEVEL);
    v.Field("win_textgetgold", win_textgetgold);
    v.Field("win_btn_ad", win_btn_ad);
    v.Field("win_adTips", win_adTips);
    v.Field("UI_Lose", UI_Lose);
    v.Field("lose_textLEVEL", lose_textLEVEL);
    v.Field("UI_mask", UI_mask);
    v.Field("UI_guide", UI_guide);
    v.Field("UI_guide_btn", UI_guide_btn);
    v.Field("UI_setting", UI_setting);
    v.Field("UI_shop", UI_shop);
    v.Field("UI_Get", UI_Get);
    v.Field("TipsPos", TipsPos);
    v.Field("lessons", lessons);
    v.Field("firstMove", firstMove);
    v.Field("UI_ending", UI_ending);
    v.Field("ending_textgold", ending_textgold);
    v.Field("ending_caption", ending_caption);
    v.Field("ending_count", ending_count);
    v.Field("ending_stars", ending_stars);
    v.Field("ending_cats", ending_cats);
    v.Field("win_stars", win_stars);
    v.Field("win_caption", win_caption);
    v.Field("win_nextLabel", win_nextLabel);
    v.Field("win_dailyStreak", win_dailyStreak);
    v.Field("lose_caption", lose_caption);
    v.Field("levelMap", levelMap);
    v.Field("lose_btn_takeBackVideo", lose_btn_takeBackVideo);
    v.Field("lose_btn_takeBackCoins", lose_btn_takeBackCoins);
    v.Field("Obj_Tips", Obj_Tips);
    v.Field("theAD", theAD);
    v.Field("analyticsAppKey", analyticsAppKey);
    v.Field("analyticsChannel", analyticsChannel);
    // Lists cells by object path, with null for an empty Ref so that places in the list still
    // match. The functions below capture it by value, because this local is gone once Fields
    // returns.
    auto cells = [](const std::vector<engine::Ref<OneC>>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& c : list)
            out.push_back(c ? nlohmann::json(c->GetObject()->Path()) : nlohmann::json(nullptr));
        return out;
    };
    v.Show("hadOnes", [this, cells] { return cells(hadOnes); });
    v.Show("ballG", [this, cells] { return cells(ballG); });
    v.Show("catG", [this, cells] { return cells(catG); });
}

// Ties names in text to methods. A name that changes here must change wherever it is used to call
// the handler, as the compiler cannot check the strings.
void main::Handlers(engine::HandlerTable& t) {
    t.Bind("open_main", this, &main::open_main);
    t.Bind("btn_main_start", this, &main::btn_main_start);
    t.Bind("open_setting", this, &main::open_setting);
    t.Bind("btn_UI_setting_close", this, &main::btn_UI_setting_close);
    t.Bind("btn_UI_setting_restart", this, &main::btn_UI_setting_restart);
    t.Bind("btn_UI_setting_Back", this, &main::btn_UI_setting_Back);
    t.Bind("Btn_nextLevel", this, &main::Btn_nextLevel);
    t.Bind("btn_UI_win_Back", this, &main::btn_UI_win_Back);
    t.Bind("btn_UI_win_ad", this, &main::btn_UI_win_ad);
    t.Bind("Btn_reStartLevel", this, &main::Btn_reStartLevel);
    t.Bind("Btn_replayBoard", this, &main::Btn_replayBoard);
    t.Bind("btn_UI_lose_Back", this, &main::btn_UI_lose_Back);
    t.Bind("btn_takeBackVideo", this, &main::btn_takeBackVideo);
    t.Bind("btn_takeBackCoins", this, &main::btn_takeBackCoins);
    t.Bind("open_Lose", this, &main::open_Lose);
    t.Bind("btn_close_Guide", this, &main::btn_close_Guide);
    t.Bind("open_Rules", this, &main::open_Rules);
    t.Bind("btn_close_ending", this, &main::btn_close_ending);
    t.Bind("open_Shop", this, &main::open_Shop);
    t.Bind("btn_hint", this, &main::btn_hint);
}

}  // namespace game
