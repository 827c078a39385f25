/*
 * Tests of the banner and of the rewarded video on the win card, run on the game scene with a
 * small board that one drop wins. The usual path is to win the level, press the video button, let
 * time pass with Advance until the video has landed and played, and close it. Coins are then
 * checked both in memory and in the store, along with the button, the tips and the music. The
 * network's latency, fill rate and video length are set before the request or press they should
 * affect.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_network_host.h"
#include "game/board_fixture.h"
#include "game/store_refusal.h"
#include "game/tips.h"
#include "services/ad_controller.h"

namespace {

using testing_support::BoardTest;
using testing_support::StoreWriteLock;

class AdTest : public BoardTest {
protected:
    game::Example& Ad() { return *Main().theAD; }
    engine::sdk::AdNetworkHost& Network() { return engine::sdk::AdNetworkHost::Acquire(Eng()); }
    // Wins a one-cat board that pays 25.
    void WinLevel() {
        // The cat at (1, 1) needs 1 and the only slot is (2, 1), so a single ball of kind 1 beside
        // it makes the count exact and wins.
        Build({"CS"}, {1}, {1}, 25, 1);
        Drop(1, 2, 1);
        // Time enough for the win card to open. It also runs down any video request under way,
        // which the tests with a latency of 3 count on.
        Advance(1.9);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Main().UI_Win->ActiveSelf());
    }
    // Null when no video is on screen, which is how the tests tell whether one is playing.
    engine::Object* VideoButton(const char* name) {
        engine::Object* video = Eng().FindByName("RewardedVideo");
        return video ? video->FindChild(name) : nullptr;
    }
    void TapObject(engine::Object* o) {
        // The layout is brought up to date first, so that the rectangle whose centre is tapped is
        // the current one.
        Eng().UpdateLayout();
        engine::Rect r = o->ScreenRect();
        Eng().Tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    std::size_t Toasts() { return Main().TipsPos->ChildCount(); }
};

TEST_F(AdTest, BannerHeightFollowsTheScreenWidthUnlessOverridden) {
    EXPECT_EQ(game::Example::DefaultBannerHeight(1080), 90);
    EXPECT_EQ(game::Example::DefaultBannerHeight(1200), 180);
    EXPECT_EQ(game::Example::DefaultBannerHeight(599), 0);
    Advance(1.0);
    ASSERT_TRUE(Ad().mExpressBannerAd);
    EXPECT_FLOAT_EQ(Ad().mExpressBannerAd->Request().bannerViewSize.width, 1080);
    EXPECT_FLOAT_EQ(Ad().mExpressBannerAd->Request().bannerViewSize.height, 90);
    EXPECT_EQ(Ad().mExpressBannerAd->Request().codeSlotId, Ad().bannerCodeId);

    // The typed width replaces the screen's 1080, and the height is not typed but follows from it:
    // 1200 gives 180.
    Find("/Canvas/Width")->GetComponent<engine::InputField>()->SetText("1200");
    Find("/Canvas/AdsRit")->GetComponent<engine::InputField>()->SetText("123456789");
    engine::LogCapture log;
    Ad().LoadExpressBannerAd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetExpressViewAcceptedSize:162"));
    Advance(1.0);
    ASSERT_TRUE(Ad().mExpressBannerAd);
    EXPECT_FLOAT_EQ(Ad().mExpressBannerAd->Request().bannerViewSize.height, 180);
    EXPECT_EQ(Ad().mExpressBannerAd->Request().codeSlotId, "123456789");
}

TEST_F(AdTest, AVideoWatchedToItsEndPaysFourTimesTheLevelsCoins) {
    Advance(1.0);  // the start-up requests are answered
    // Read before the win, so the later sums hold both the level's 25 and the video's 100.
    const int before = Main().playerGold;
    WinLevel();
    EXPECT_EQ(Main().playerGold, before + 25);
    Network().videoSeconds = 2;
    Main().btn_UI_win_ad();
    // Just past the 2 second video. The bonus is already paid at its end, before Close is tapped.
    Advance(2.1);
    // The win has paid 25 and the video adds 4 times 25, so 125 in all.
    EXPECT_EQ(Main().playerGold, before + 125);
    EXPECT_EQ(Store().Load<int>("playerGold"), before + 125);
    EXPECT_EQ(Main().win_textgetgold->text, "100");
    EXPECT_TRUE(Main().win_adTips->ActiveSelf());
    EXPECT_FALSE(Main().win_btn_ad->ActiveSelf());
    EXPECT_FALSE(Ad().mExpressBannerAd) << "the banner is destroyed and not asked for again";
    ASSERT_NE(VideoButton("Close"), nullptr);
    TapObject(VideoButton("Close"));
    Advance(0.1);
    EXPECT_EQ(VideoButton("Close"), nullptr);
    EXPECT_FALSE(Ad().rewardAd) << "closing forgets the video held at that moment";
    engine::LogCapture log;
    Ad().ShowExpressBannerAd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请先加载广告"));
}

TEST_F(AdTest, AVideoClosedEarlyPaysNothing) {
    Advance(1.0);
    WinLevel();
    // Read after the win, so the level's own 25 is already in it and the gold must not move again.
    const int gold = Main().playerGold;
    Network().videoSeconds = 5;
    Main().btn_UI_win_ad();
    Advance(1.0);
    TapObject(VideoButton("Close"));
    // Together with the second already watched this passes the video's full 5 seconds, so a
    // payment still tied to its end would show.
    Advance(6.0);
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_TRUE(Main().win_btn_ad->ActiveSelf());
    EXPECT_EQ(Main().win_textgetgold->text, "25");
}

TEST_F(AdTest, ABonusThatCannotBeSavedIsNotPaidAndAnotherVideoPaysItOnce) {
    Advance(1.0);
    WinLevel();
    const int gold = Main().playerGold;
    Network().videoSeconds = 2;
    {
        // Holds the store's write lock while the video ends, so saving the bonus fails. It is
        // released at the end of the block, before the second video.
        StoreWriteLock busy(Store().File());
        engine::LogCapture log;
        Main().btn_UI_win_ad();
        Advance(2.1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the video bonus cannot be saved"));
    }
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold);
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold));
    EXPECT_TRUE(Main().win_btn_ad->ActiveSelf()) << "the bonus can still be earned";
    EXPECT_FALSE(Main().win_adTips->ActiveSelf());
    EXPECT_EQ(Main().win_textgetgold->text, "25");
    // Checked before Toasts() - 1 is used below: the count is unsigned and would wrap round at
    // zero.
    ASSERT_GT(Toasts(), 0u);
    EXPECT_EQ(Main().TipsPos->Child(Toasts() - 1)->GetComponent<game::Obj_Tips>()->Word->text,
              "保存失败，未做更改，请稍后再试");

    ASSERT_NE(VideoButton("Close"), nullptr);
    TapObject(VideoButton("Close"));
    Advance(1.0);
    ASSERT_TRUE(Ad().rewardAd) << "a new video was asked for";
    Main().btn_UI_win_ad();
    Advance(2.1);
    // Two videos were watched to the end, yet only the one whose bonus could be saved pays: 4
    // times 25.
    EXPECT_EQ(Main().playerGold, gold + 100);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 100);
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold + 100));
    EXPECT_FALSE(Main().win_btn_ad->ActiveSelf());
}

// A win the store refuses stays on screen, is told once, and is stored when the game pauses.
TEST_F(AdTest, AWinTheStoreRefusesIsOwedToldAndStoredAtThePause) {
    Advance(1.0);
    const int level = Main().LevelId;
    const int gold = Main().playerGold;
    {
        // Held through both the win and the first pause, so neither can write the progress.
        StoreWriteLock busy(Store().File());
        engine::LogCapture log;
        WinLevel();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the progress cannot be saved now"));
        Main().OnApplicationPause(true);  // still held: owed, and not told again
    }
    // The game in memory has moved on to the next level while the store still has the old one.
    EXPECT_EQ(Main().LevelId, level + 1);
    EXPECT_EQ(Store().Load<int>("LevelId"), level) << "not stored yet";
    ASSERT_GT(Toasts(), 0u);
    EXPECT_EQ(Main().TipsPos->Child(Toasts() - 1)->GetComponent<game::Obj_Tips>()->Word->text,
              "进度暂未保存，稍后会再试");
    const std::size_t toasts = Toasts();
    // Coming back and pausing again gives the owed save another try, now with the lock released.
    Main().OnApplicationPause(false);
    Main().OnApplicationPause(true);
    EXPECT_EQ(Store().Load<int>("LevelId"), level + 1);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 25);
    // The late save succeeds silently: no second tip appears.
    EXPECT_EQ(Toasts(), toasts);
}

TEST_F(AdTest, EveryLevelBuildAsksForAVideoSoTheFirstPressPlaysIt) {
    Advance(1.0);
    WinLevel();
    Main().Btn_nextLevel();  // lets the video loaded at start-up go; the build asks for another
    WinLevel();
    ASSERT_TRUE(Ad().rewardAd) << "held when the win card opens";
    const std::size_t toasts = Toasts();
    Main().btn_UI_win_ad();
    Advance(0.1);
    EXPECT_NE(VideoButton("Close"), nullptr) << "the first press plays it";
    EXPECT_EQ(Toasts(), toasts);
}

// A press while the video is still on its way keeps the button, says it is loading, and plays
// the video when it lands; the bonus it earns is paid once.
TEST_F(AdTest, APressWhileTheVideoLoadsWaitsAndPlaysIt) {
    Advance(1.0);
    WinLevel();
    // Set after the start-up video has landed, so it delays only the requests made from the next
    // level's build on.
    Network().latency = 3;
    Network().videoSeconds = 2;
    Main().Btn_nextLevel();
    WinLevel();
    // The win takes 1.9 of the 3 seconds, so the video is still on its way when the button is
    // pressed.
    ASSERT_FALSE(Ad().rewardAd);
    const int gold = Main().playerGold;
    const std::size_t toasts = Toasts();
    Main().btn_UI_win_ad();
    Main().btn_UI_win_ad();  // an impatient second press changes nothing
    EXPECT_EQ(Toasts(), toasts) << "no tip blames the network";
    EXPECT_TRUE(Main().win_btn_ad->ActiveSelf());
    EXPECT_TRUE(Main().win_btn_ad->FindChild("Loading")->ActiveSelf());
    EXPECT_FALSE(Main().win_btn_ad->FindChild("Label")->ActiveSelf());
    EXPECT_EQ(VideoButton("Close"), nullptr);
    // 1.9 and 1.2 make 3.1 seconds, just past the latency of 3, so the video has landed and begun
    // to play.
    Advance(1.2);
    ASSERT_NE(VideoButton("Close"), nullptr) << "played once it landed";
    EXPECT_FALSE(Main().win_btn_ad->FindChild("Loading")->ActiveSelf());
    EXPECT_TRUE(engine::Audio().MusicDucked()) << "the music steps back under the video";
    Advance(2.1);
    TapObject(VideoButton("Close"));
    // Longer than the latency, so a video asked for at the close would have landed too; it must
    // neither start by itself nor pay a second time.
    Advance(4.0);
    EXPECT_FALSE(engine::Audio().MusicDucked()) << "and returns when it closes";
    EXPECT_EQ(Main().playerGold, gold + 100);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + 100);
}

// Leaving a card while its video is on its way ends the wait: the next card shows its button as
// the video now held allows, not the loading look the last card left.
TEST_F(AdTest, TheNextCardsVideoButtonFollowsTheVideoHeldNotTheLastCardsWait) {
    Advance(1.0);
    WinLevel();
    Network().latency = 3;
    Main().Btn_nextLevel();
    WinLevel();
    ASSERT_FALSE(Ad().rewardAd);
    Main().btn_UI_win_ad();
    ASSERT_TRUE(Main().win_btn_ad->FindChild("Loading")->ActiveSelf());
    Main().btn_UI_win_Back();
    Main().btn_main_start();
    // Past the latency of 3, so the video is already held when the next card opens.
    Advance(3.5);  // the build's own request lands
    WinLevel();
    ASSERT_TRUE(Ad().rewardAd);
    EXPECT_FALSE(Main().win_btn_ad->FindChild("Loading")->ActiveSelf());
    EXPECT_TRUE(Main().win_btn_ad->FindChild("Label")->ActiveSelf());
}

// Only a network that answers with no video ends the wait, with the tip; the next press asks again.
TEST_F(AdTest, ANetworkWithNoVideoEndsTheWaitWithATip) {
    Advance(1.0);
    WinLevel();
    // Set once the start-up video is loaded, so the next level's request is the first to come back
    // empty.
    Network().fillRate = 0;
    Main().Btn_nextLevel();
    WinLevel();
    Main().btn_UI_win_ad();
    // Counted after the press and before time passes, so the one new tip comes from the network's
    // answer and not from the press.
    const std::size_t toasts = Toasts();
    Advance(1.0);
    ASSERT_EQ(Toasts(), toasts + 1);
    EXPECT_EQ(Main().TipsPos->Child(Toasts() - 1)->GetComponent<game::Obj_Tips>()->Word->text,
              "网络加载中，请稍后再试");
    EXPECT_EQ(Ad().information->text, "OnRewardError: no ad to show for " + Ad().rewardCodeId);
    EXPECT_TRUE(Main().win_btn_ad->FindChild("Label")->ActiveSelf());
    EXPECT_EQ(VideoButton("Close"), nullptr);

    Network().fillRate = 1;
    Main().btn_UI_win_ad();
    // Read before any time passes: the press found no video held, and the one it asked for plays
    // within the next second.
    EXPECT_EQ(Ad().information->text, "请先加载广告");
    Advance(1.0);
    EXPECT_NE(VideoButton("Close"), nullptr) << "the second press asked again and plays";
}

TEST_F(AdTest, AVideoClosedEarlySaysWhyKeepsTheButtonAndLoadsAnother) {
    Advance(1.0);
    WinLevel();
    Network().videoSeconds = 5;
    Main().btn_UI_win_ad();
    Advance(1.0);
    const std::size_t toasts = Toasts();
    TapObject(VideoButton("Close"));
    Advance(0.1);
    ASSERT_EQ(Toasts(), toasts + 1);
    EXPECT_EQ(Main().TipsPos->Child(Toasts() - 1)->GetComponent<game::Obj_Tips>()->Word->text,
              "看完整段视频才能拿到奖励哦");
    EXPECT_TRUE(Main().win_btn_ad->ActiveSelf());
    EXPECT_FALSE(engine::Audio().MusicDucked());
    // The 0.1 seconds above were for the tip; this second gives the replacement video time to
    // arrive.
    Advance(1.0);
    EXPECT_TRUE(Ad().rewardAd) << "another video is on hand for the button";
}

}  // namespace
