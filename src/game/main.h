#pragma once
// The game controller: one per scene, reached as main::themain. Owns the player's progress
// (level, coins, owned items), the current board and picker, and the screens it changes.

#include <tsl/ordered_map.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/level_def.h"
#include "config/shop_def.h"
#include "engine/core/calendar.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"
#include "engine/ui/widgets.h"
#include "game/board.h"
#include "game/player_item.h"
#include "game/playing.h"
#include "game/progress.h"
#include "game/progress_keeper.h"

namespace engine {
class SaveStore;
SaveStore& PlayerStore();
}  // namespace engine

namespace game {

class OneC;
class BallPos;
struct FairDraw;
class Example;
class Lessons;
class LevelMap;
class StarsMoment;
class CountUp;
class FirstMove;
enum class RewardVideoState;

// What the scene wrote in a label: its catalogue key, or its words when it has none.
struct SceneLabel {
    bool kept = false;
    std::string key;
    engine::TextArgs args;
    std::string text;
};

class main final : public engine::Component {
    ENGINE_COMPONENT(main)
public:
    using PlayerItem = game::PlayerItem;
    using ShopPool = tsl::ordered_map<int, std::shared_ptr<const Config::ShopDef>>;
    using RowMap = std::map<int, engine::Ref<engine::Object>>;

    static engine::Ref<main> themain;
    // Told whenever the store refuses a change the player asked for, which is then not made.
    static constexpr const char* kChangeNotSavedTip = "tip.changeNotSaved";

private:
    ProgressKeeper m_keeper{[]() -> engine::SaveStore& { return engine::PlayerStore(); }};

public:
    // Progress (saved): the keeper's record, under the names the rules and the scene use
    int& LevelId = m_keeper.held.level;
    int& playerGold = m_keeper.held.gold;
    PlayerItems& playerHadCats = m_keeper.held.cats;
    PlayerItems& playerHadToys = m_keeper.held.toys;
    PlayerItems& playerHadBg = m_keeper.held.backgrounds;

    // Tables
    const ShopPool* allShopPool = nullptr;  // the shop table's own map, not a copy
    std::shared_ptr<const Config::LevelDef> theC;

    // Board
    Board board;  // the board in play: its cells are those of DicOnesM, placed by each build
    engine::Ref<engine::Object> Ones;
    engine::Ref<engine::Object> line1, line2, line3, line4, line5, line6, line7, line8, line9;
    std::map<int, engine::Ref<engine::Object>> oneHeng;
    RowMap DicOnes1, DicOnes2, DicOnes3, DicOnes4, DicOnes5, DicOnes6, DicOnes7, DicOnes8, DicOnes9;
    std::map<int, RowMap*> DicOnesM;
    std::vector<engine::Ref<OneC>> hadOnes;
    std::vector<engine::Ref<OneC>> ballG;
    std::vector<engine::Ref<OneC>> catG;
    engine::Ref<engine::Object> UI_gamePosScale;
    std::vector<float> gameScale;
    std::vector<std::string> catsName;
    bool isLose = false;
    engine::Ref<engine::Image> gameBg;

    // Ball picker
    engine::Ref<engine::Object> Shoots;
    engine::Ref<engine::Object> shootPos;
    std::vector<engine::Sprite> Ball_1, Ball_2, Ball_3, Ball_20;
    bool nowChoice = false;
    engine::Ref<engine::Object> nowChoiceObj;

    // Screens and widgets
    engine::Ref<engine::Object> UI_main;
    engine::Ref<engine::Text> UI_maintextLevel;
    engine::Ref<engine::Object> UI_Game;
    engine::Ref<engine::Text> text_levelid;
    engine::Ref<engine::Text> text_goldnum;
    engine::Ref<engine::Object> UI_Win;
    engine::Ref<engine::Text> win_textLEVEL;
    engine::Ref<engine::Text> win_textgetgold;
    engine::Ref<engine::Object> win_btn_ad;
    engine::Ref<engine::Object> win_adTips;
    engine::Ref<engine::Object> UI_Lose;
    engine::Ref<engine::Text> lose_textLEVEL;
    engine::Ref<engine::Object> UI_mask;
    engine::Ref<engine::Object> UI_guide;
    engine::Ref<engine::Object> UI_guide_btn;
    engine::Ref<engine::Object> UI_setting;
    engine::Ref<engine::Object> UI_shop;
    engine::Ref<engine::Object> UI_Get;
    engine::Ref<engine::Object> TipsPos;
    engine::Ref<engine::Object> Obj_Tips;
    engine::Ref<Lessons> lessons;           // the teaching cards a new board calls for
    engine::Ref<FirstMove> firstMove;       // level 1's first move by hand, after its guide
    engine::Ref<engine::Object> UI_ending;  // the card after the table's last level
    engine::Ref<engine::Text> ending_textgold;
    engine::Ref<engine::Text> ending_caption;  // what the coins are: all this save earned, or at least
    engine::Ref<CountUp> ending_count;         // the coins counted up as the card arrives
    engine::Ref<engine::Text> ending_stars;
    engine::Ref<engine::Text> ending_cats;
    engine::Ref<StarsMoment> win_stars;         // the stars of the win, earned one by one
    engine::Ref<engine::Text> win_caption;      // over the level number: the level, or the daily board
    engine::Ref<engine::Text> win_nextLabel;    // the next button's words: the next level, or the map
    engine::Ref<engine::Text> win_dailyStreak;  // in the stars' place on the daily board's card
    engine::Ref<engine::Text> lose_caption;
    engine::Ref<LevelMap> levelMap;                      // where a replay is chosen and returns to
    engine::Ref<engine::Object> lose_btn_takeBackVideo;  // the lose card's two ways to take back
    engine::Ref<engine::Object> lose_btn_takeBackCoins;

    // Services
    engine::Ref<Example> theAD;
    std::string analyticsAppKey;  // account settings of the analytics service
    std::string analyticsChannel;

    // main's methods are defined across game/, one file per group below, and only these files
    // define members of main.

    // game/main.cpp: scene start, progress, saving (also Fields, Handlers, connectAds); the
    // rules of saving are the keeper's (progress_keeper.h), these tell the player
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void dataLoad();
    // One commit of the whole progress as held, so whatever is owed goes with it; throws
    // SaveStoreError when the store refuses, and what is owed stays owed.
    void dataSave();
    using SavesBeside = ProgressKeeper::SavesBeside;
    // dataSave with `beside`; false when the store refuses (logged, and one tip says the change
    // was not saved), so the caller undoes its change and shows nothing of it as done.
    bool tryCommit(const SavesBeside& beside = {});
    // tryCommit for a save the player need not hear of (a lesson's mark): logged only.
    bool tryCommitQuietly(const SavesBeside& beside);
    // The progress after a win: a store that refuses it (held by another program, a full disk)
    // leaves it owed, logged and told once, and the next commit, a pause or the quit stores it.
    void saveProgressOrOwe();
    // Stores what is owed, if anything; false while the store still refuses.
    bool storeOwed();
    bool progressOwed() const { return m_keeper.Owed(); }
    Progress heldProgress() const { return m_keeper.held; }
    void hold(const Progress& progress) { m_keeper.held = progress; }
    // Throws SaveStoreError, holding nothing new, when the store refuses.
    void addGold(int gold);
    // Coins paid (or spent), held at the most a store may keep; the player is told at the bound.
    void payCoins(int gold);
    void updateGoldUI();

    // game/main_board.cpp: the cells around a cell, as the board in play answers
    std::vector<OneC*> backNearByOneC(int type, int x, int y);
    // The scene's cell at column x, row y of the board in play; absent off the board.
    OneC* cellAt(int x, int y);

    // game/main_level.cpp: building a level from its record
    void CreateLevel(int levelid);
    int backType(int x, int y, int z, int a);
    // The record a level number is built from: past the table's end, its last record.
    std::shared_ptr<const Config::LevelDef> levelRecord(int levelid) const;

    // game/main_play.cpp: choosing a ball and dropping it
    void changeChoice(engine::Object* newObj);
    void addBall(int x, int y);
    // The cats' counts as one drop left them, for showing when its ball lands.
    using CountsAtDrop = std::vector<std::pair<engine::Ref<OneC>, int>>;
    // A member, not a free coroutine: clang 14 with the fuzz build's sanitizers cannot assemble
    // a free one here ("difference across sections").
    engine::Sequence showDropOnLanding(int kind, CountsAtDrop counts, std::string chime);

    // game/main_hint.cpp: one step that follows from what the board shows, a few free per level
    static constexpr int kFreeHints = 2;
    static constexpr int kHintPrice = 20;  // coins for each hint after the free ones
    void btn_hint();
    void resetHints(int levelid);
    void hideHint(OneC* cell);
    void showHintMarks();

    // game/main_flow.cpp: winning, losing, the next level, the video bonus
    // The drop that turns the last cat exact: the win is held and owed from here on, and the
    // celebration shows it as before.
    void decideWin();
    engine::Sequence winshow(int wonLevel, int gold);
    engine::Sequence ShowLose();
    void ShowB();
    void ADplayEnd();
    void Btn_nextLevel();
    void btn_UI_win_Back();
    void btn_UI_win_ad();
    void Btn_reStartLevel();
    // The lose card's other way back: the board just lost, dealt again cell for cell.
    void Btn_replayBoard();

    // game/main_take_back.cpp: the lose card's rescue, once per board: the ball that lost
    // taken back, for a video watched to its end or for kTakeBackPrice coins.
    static constexpr int kTakeBackPrice = 30;
    void btn_takeBackVideo();
    void btn_takeBackCoins();
    // A rewarded video watched to its end: the take-back it was asked for, else the bonus.
    void videoWatched();
    void open_Lose();
    // The double-reward button while its video is on its way; the music while one plays.
    void showVideoState(RewardVideoState state);

    // game/cosmetics.cpp: the skins and pictures in use
    void loadCatsSkin();
    void loadToyPic();

    // game/navigation.cpp: the main and settings screens
    void open_main();
    void btn_main_start();
    void open_setting();
    void btn_UI_setting_close();
    void btn_UI_setting_restart();
    void btn_UI_setting_Back();

    // game/ending.cpp: the card after the table's last level, once its win card is closed
    void showEnding();
    void btn_close_ending();

    // game/main_replay.cpp: boards beyond the current level's: a won level again (its stars
    // only; the level stays), the day's board (its coins once a day); what their wins and
    // losses record, and the cards that show it
    static constexpr const char* kDailyCaption = "daily.caption";
    void playLevel();
    void playReplay(int level);
    void playDaily(const engine::Date& day);
    const Playing& playing() const { return m_playing; }
    // The level the board in play is built from.
    int levelInPlay() const;
    // The lose card's way home: the home screen shows the level it plays next.
    void btn_UI_lose_Back();
    // addGold for coins earned (a video's bonus): they count into the coins this save earned,
    // stored in the same commit.
    void addEarnedGold(int gold);
    // The parts of the progress a new board's win or loss adds to, as held.
    const LevelStars& heldStars() const;
    const DailyRecord& heldDaily() const;

    // game/guide.cpp, game/tips.cpp, game/shop.cpp, game/item_reveal.cpp
    void open_Guide(bool isShowBtn);
    void guide_showBtn();
    void btn_close_Guide();
    // The rules card at any time: the guide card with its close button shown at once.
    void open_Rules();
    // A toast of the catalogue's text for `key`, rewritten when the language changes.
    void callTip(std::string_view key, engine::TextArgs args = {});
    void open_Shop(int type);
    void openGetUI(int id);

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    void connectAds();
    void firstStart();
    void applyBackground();

    Playing m_playing;
    bool m_endingOwed = false;        // the last level's win card is open: the ending follows it
    bool m_buildAfterEnding = false;  // the next level is built when the ending card closes
    // What the win on the card earned: its stars and whether they better the best.
    int m_winStars = 0;
    bool m_winNewBest = false;
    // The scene's labels of the texts the other boards rewrite, kept at their first rewrite.
    struct SceneWords {
        SceneLabel pill, winCaption, next, loseCaption;
    };
    SceneWords m_sceneWords;
    // game/main_replay.cpp
    void noteLevelWon(int level, int paid);
    int payBoardWin();
    void earn(int paid);
    void markBoardLost();
    void showBoardTitle();
    void showWinCard(int wonLevel);
    void showLoseTitle();
    void backToMap();
    FairDraw drawDailyBoard(const Config::LevelDef& level);
    bool boardPlayed() const;  // a ball was dropped on the board in play

    engine::Random::State m_boardDraws;  // the generator as the current board's build began
    bool m_progressRepaired = false;
    bool m_owedTold = false;

    // The hints of the current level: how many were given, and the slots they marked with the
    // kind each must take (0: stays empty), which count as known until a ball lands there.
    int m_hintsGiven = 0;
    int m_hintsLevel = 0;  // the level whose free hints m_hintsGiven counts
    std::vector<std::pair<engine::Ref<OneC>, int>> m_hinted;
    void showHintButton();

    // The last drop, for a take-back: the picker slot it came from and the picture it carried.
    struct LastDrop {
        engine::Ref<BallPos> slot;
        engine::Sprite picture;
    };
    LastDrop m_lastDrop;
    bool m_takeBackUsed = false;
    enum class VideoFor { Bonus, TakeBack };
    VideoFor m_videoFor = VideoFor::Bonus;
    void takeBack();
    void showTakeBackOffer();

    // CreateLevel's jobs (game/main_level.cpp).
    void showPlayScreen(int levelid);
    void buildPicker(const Config::LevelDef& level);
    void clearBoard();
    FairDraw drawBoard(const Config::LevelDef& level);
    void placeCells(const FairDraw& fair);
    static void ShowVideoLoading(engine::Object& button, bool loading);
};

// Numbers shown to the player: plain decimal digits, a minus sign when negative.
std::string ShowNumber(int value);

}  // namespace game
