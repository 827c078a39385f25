// The ad network's stand-in runs on game time: it must tell the engine when it next has
// something to do, or a sleeping window would never deliver its answers.

#include "sdk/ad_fixture.h"

namespace {

using namespace sdk_test;

class AdFrameDue : public AdFixture {};

TEST_F(AdFrameDue, TheNextAnswerCarouselTurnOrVideoFrameIsDue) {
    eng->TickMicros(0);
    loader->LoadBanner(Banner(), std::make_shared<BannerRequestRecorder>(events));
    eng->TickMicros(100000);
    EXPECT_EQ(eng->MicrosUntilDue(), 400000) << "the answer, half a second after the request";

    eng->TickMicros(400000);
    ASSERT_EQ(events.Take(), (Lines{"banner.loaded 1"}));
    std::shared_ptr<BannerAd> ad = events.banners.back();
    ad->SetCarouselInterval(3000);
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    for (int i = 0; i < 3; ++i) eng->TickMicros(10000);  // shown, rendered, settled
    const std::optional<std::int64_t> due = eng->MicrosUntilDue();
    ASSERT_TRUE(due.has_value());
    EXPECT_GT(*due, 2900000);
    EXPECT_LE(*due, 3000000);

    std::shared_ptr<RewardedVideoAd> video = LoadVideo();
    ASSERT_NE(video, nullptr);
    video->Show();
    eng->TickMicros(10000);
    EXPECT_EQ(eng->MicrosUntilDue(), 0) << "a playing video's bar moves every frame";
}

}  // namespace
