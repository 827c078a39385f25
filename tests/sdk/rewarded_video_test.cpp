/*
 * Steps a rewarded video through simulated time and compares the event lines it leaves in the
 * fixture's recorder. A test loads a video, shows it, and moves the clock with `Tick`; showing and
 * tapping act on the overlay at once, while the matching events wait for the next tick. `Take`
 * returns the recorded lines and empties the recorder, so each later check sees what happened
 * since the previous one.
 */
#include "engine/ui/widgets.h"
#include "sdk/ad_fixture.h"

namespace sdk_test {
namespace {

class RewardedVideoTest : public AdFixture {
protected:
    std::string Countdown(Object* overlay) {
        return overlay->FindPath("Countdown")->GetComponent<Text>()->text;
    }
};

TEST_F(RewardedVideoTest, WatchedToTheEndItCompletesAndRewardsThenClosesOnTheButton) {
    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    ASSERT_NE(video, nullptr);
    video->Show();
    Object* overlay = video->View();
    ASSERT_NE(overlay, nullptr);
    const Rect r = overlay->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.w, 1080);
    EXPECT_FLOAT_EQ(r.h, 1920);
    EXPECT_EQ(eng->Tap(540, 960), overlay);  // the game underneath gets nothing
    EXPECT_EQ(Countdown(overlay), "3 秒");
    // A tick of zero length delivers the queued event without using up any of the countdown.
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"video.shown"}));

    // The countdown rounds up: 1.5 s of the 3 are left here and it reads 2, then 0.01 s is left
    // and it still reads 1.
    eng->Tick(1.5);
    EXPECT_EQ(Countdown(overlay), "2 秒");
    eng->Tick(1.49);
    EXPECT_EQ(Countdown(overlay), "1 秒");
    EXPECT_TRUE(events.lines.empty());
    eng->Tick(0.01);
    EXPECT_EQ(events.Take(), (Lines{"video.complete", "video.reward true 5 coins"}));
    EXPECT_EQ(video->State(), RewardedVideoAd::PlayState::Completed);
    EXPECT_EQ(video->View(), overlay);  // stays up until the player closes it

    // Five seconds past the end must neither repeat the reward nor close the overlay.
    eng->Tick(5);
    EXPECT_TRUE(events.lines.empty());
    TapOn(overlay->FindPath("Close"));
    EXPECT_EQ(video->View(), nullptr);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"video.closed"}));
}

TEST_F(RewardedVideoTest, ClosedEarlyItOnlyReportsTheClose) {
    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    video->Show();
    eng->Tick(1);
    events.Take();
    TapOn(video->View()->FindPath("Close"));
    // Ten seconds outlast the 2 that were left, so a countdown still running after the close would
    // add a completion and a reward here.
    eng->Tick(10);
    EXPECT_EQ(events.Take(), (Lines{"video.closed"}));
    EXPECT_EQ(video->State(), RewardedVideoAd::PlayState::Closed);
}

TEST_F(RewardedVideoTest, AVideoPlaysOnceASecondShowIsAPlaybackError) {
    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    video->Show();
    Object* overlay = video->View();
    video->Show();
    // The refused second show must leave the first overlay in place, not replace it.
    EXPECT_EQ(video->View(), overlay);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"video.shown", "video.playError"}));
}

TEST_F(RewardedVideoTest, TheDownloadBarReportsItsClickAndStartsTheDownload) {
    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    video->SetDownloadListener(std::make_shared<DownloadRecorder>(events));
    video->Show();
    TapOn(video->View()->FindPath("DownloadBar"));
    eng->Tick(0);
    EXPECT_EQ(events.Take(),
              (Lines{"video.shown", "download.idle", "video.barClicked", "download.active 0%"}));
    ASSERT_NE(video->Download(), nullptr);
    EXPECT_EQ(video->Download()->GetState(), AppDownload::State::Active);
}

TEST_F(RewardedVideoTest, DisposingSilencesEverythingStillQueued) {
    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    video->Show();
    eng->Tick(3);  // completes inside this frame: its events are delivered with it
    events.Take();
    TapOn(video->View()->FindPath("Close"));
    // The close is still queued at this point, and disposing before the next tick must drop it.
    video->Dispose();
    eng->Tick(0);
    EXPECT_TRUE(events.lines.empty());

    std::shared_ptr<RewardedVideoAd> other = LoadVideo();
    other->Dispose();
    // Showing a disposed video gives neither an overlay nor an event, not even the playback error.
    other->Show();
    eng->Tick(0);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(other->View(), nullptr);
}

}  // namespace
}  // namespace sdk_test
