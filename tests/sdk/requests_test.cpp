/*
 * Checks when the ad network answers, which outcome it gives and where its host object comes from.
 * A request is queued through the loader and answered inside a tick once the latency has passed in
 * engine time, so a test can step to just before the due moment and then onto it. Rates, latency
 * and seed are set on the host before the request is made, which makes the outcome predictable.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/scene_loader.h"
#include "sdk/ad_fixture.h"

namespace sdk_test {
namespace {

using RequestTest = AdFixture;

TEST_F(RequestTest, AnswersArriveAfterTheLatencyAndOnlyInsideTick) {
    loader->LoadBanner(Banner(), std::make_shared<BannerRequestRecorder>(events));
    loader->LoadRewardedVideo(Video(), std::make_shared<VideoRequestRecorder>(events));
    EXPECT_TRUE(events.lines.empty());  // never inside the request call
    // 0.49 and 0.01 add up to the latency of 0.5, so the two ticks pin the answers to the due
    // moment.
    eng->Tick(0.49);
    EXPECT_TRUE(events.lines.empty());
    eng->Tick(0.01);
    EXPECT_EQ(events.Take(), (Lines{"banner.loaded 1", "video.loaded", "video.cached"}));
    EXPECT_EQ(host->PendingEvents(), 0u);
}

TEST_F(RequestTest, OutcomeFollowsTheFillAndErrorRates) {
    struct Case {
        float fill, error;
        Lines banner, video;
    };
    // Rates of 0 and 1 make each outcome certain whatever the seed. Code 1001 stands for no fill
    // and 1002 for a failed request.
    const Case cases[] = {
        {1, 0, {"banner.loaded 1"}, {"video.loaded", "video.cached"}},
        {0, 0, {"banner.error 1001"}, {"video.error 1001"}},
        {1, 1, {"banner.error 1002"}, {"video.error 1002"}},
        {0, 1, {"banner.error 1002"}, {"video.error 1002"}},  // a failed request never reaches the fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " error " << c.error);
        host->fillRate = c.fill;
        host->errorRate = c.error;
        loader->LoadBanner(Banner(), std::make_shared<BannerRequestRecorder>(events));
        // The banner's answer is read before the video is requested, so the two sets of lines do
        // not mix.
        eng->Tick(host->latency);
        EXPECT_EQ(events.Take(), c.banner);
        loader->LoadRewardedVideo(Video(), std::make_shared<VideoRequestRecorder>(events));
        eng->Tick(host->latency);
        EXPECT_EQ(events.Take(), c.video);
    }
}

TEST_F(RequestTest, PartialFillIsReproducibleUnderASeed) {
    host->fillRate = 0.5f;
    auto run = [&] {
        // Without setting the seed again, the second run would continue the random sequence where
        // the first one stopped.
        host->SetSeed(7);
        for (int i = 0; i < 40; ++i)
            loader->LoadBanner(Banner(), std::make_shared<BannerRequestRecorder>(events));
        eng->Tick(host->latency);
        return events.Take();
    };
    const Lines first = run();
    ASSERT_EQ(first.size(), 40u);
    const std::set<std::string> kinds(first.begin(), first.end());
    // Both outcomes must turn up among the forty, or the comparison of the two runs would prove
    // little.
    EXPECT_EQ(kinds, (std::set<std::string>{"banner.loaded 1", "banner.error 1001"}));
    EXPECT_EQ(run(), first);
}

TEST_F(RequestTest, ABannerLoadReturnsAsManyDistinctAdsAsAskedFor) {
    // Zero is a valid count that gives a loaded event without ads, while a negative count is
    // refused.
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        // Take leaves the ads in place, so they are cleared by hand to count this round alone.
        events.banners.clear();
        loader->LoadBanner(Banner(count), std::make_shared<BannerRequestRecorder>(events));
        eng->Tick(host->latency);
        EXPECT_EQ(events.Take(), (Lines{"banner.loaded " + std::to_string(count)}));
        // A set of addresses drops repeats, so its size equals the count only if each ad is an
        // object of its own.
        std::set<BannerAd*> seen;
        for (auto& ad : events.banners) seen.insert(ad.get());
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
        for (auto& ad : events.banners) EXPECT_EQ(ad->Request().codeSlotId, "900000001");
    }
}

TEST_F(RequestTest, MalformedRequestsAreRefused) {
    AdRequest noSlot = Banner();
    noSlot.codeSlotId.clear();
    AdRequest negative = Banner(-1);
    // Either fault alone, a missing slot or a count of -1, is enough for code 1003.
    for (const AdRequest& request : {noSlot, negative}) {
        loader->LoadBanner(request, std::make_shared<BannerRequestRecorder>(events));
        eng->Tick(host->latency);
        EXPECT_EQ(events.Take(), (Lines{"banner.error 1003"}));
    }
    AdRequest video = Video();
    video.codeSlotId.clear();
    loader->LoadRewardedVideo(video, std::make_shared<VideoRequestRecorder>(events));
    eng->Tick(host->latency);
    EXPECT_EQ(events.Take(), (Lines{"video.error 1003"}));
}

TEST_F(RequestTest, InitialisationAnswersSuccessAfterItsLatency) {
    std::vector<std::pair<bool, std::string>> answers;
    AdNetwork::Initialize([&](bool ok, const std::string& message) { answers.emplace_back(ok, message); });
    AdNetwork::RequestPermissionsIfNecessary();
    // Initialisation waits for initLatency, 0.2 seconds, and not for the 0.5 of ad requests.
    eng->Tick(0.19);
    EXPECT_TRUE(answers.empty());
    eng->Tick(0.01);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    // The message must be there, but its wording is left open.
    EXPECT_FALSE(answers[0].second.empty());
}

// A listener that asks again from inside its own event.
class Chaining final : public BannerRequestListener {
public:
    Chaining(AdLoader& loader, AdRequest request, int& answers)
        : m_loader(loader), m_request(request), m_answers(answers) {}
    void OnError(int, const std::string&) override {}
    void OnLoaded(const std::vector<std::shared_ptr<BannerAd>>&) override {
        ++m_answers;
        // Passes the same loader, request and counter to a fresh listener, so the chain does not
        // end by itself. The loader and the counter are held by reference and must outlive it.
        m_loader.LoadBanner(m_request, std::make_shared<Chaining>(m_loader, m_request, m_answers));
    }

private:
    AdLoader& m_loader;
    AdRequest m_request;
    int& m_answers;
};

TEST_F(RequestTest, EventsQueuedWhileDeliveringWaitForTheNextFrame) {
    // With no latency the follow-up request is due at once. If it were answered in the same tick,
    // the chain would keep that tick going forever; instead each tick must give exactly one
    // answer.
    host->latency = 0;
    int answers = 0;
    loader->LoadBanner(Banner(), std::make_shared<Chaining>(*loader, Banner(), answers));
    eng->Tick(0);
    EXPECT_EQ(answers, 1);
    eng->Tick(0);
    EXPECT_EQ(answers, 2);
}

TEST(AdNetworkHostTest, IsMadeOnDemandOnceOrTakenFromTheScene) {
    EventLog events;  // outlives both engines
    auto eng = testing_support::MakeEngine();
    RegisterSdkComponents(eng->Registry());
    AdNetworkHost& made = AdNetworkHost::Acquire(*eng);
    EXPECT_EQ(made.GetObject()->Path(), "/AdNetwork");
    EXPECT_TRUE(made.GetObject()->survivesSceneChange);
    // Asking again, here without naming an engine, must give the same host and not make a second
    // one.
    EXPECT_EQ(&AdNetworkHost::Acquire(), &made);

    auto scene = testing_support::MakeEngine();
    RegisterSdkComponents(scene->Registry());
    // The host comes with its own settings, a latency of 0.25 and no fill, and Acquire must use it
    // instead of making another.
    LoadScene(*scene, nlohmann::json::parse(R"({"objects": [{"name": "Ads", "components": [
        {"type": "AdNetworkHost", "latency": 0.25, "fillRate": 0, "seed": 3}]}]})"),
              "ads.json");
    AdNetworkHost& supplied = AdNetworkHost::Acquire(*scene);
    EXPECT_EQ(supplied.GetObject()->Path(), "/Ads");
    AdRequest request;
    request.codeSlotId = "900000001";
    // The loader is a temporary that is gone after this statement, yet the answer must still
    // arrive. The first engine is still alive, so the 1001 after 0.25 seconds also shows that the
    // request reached the scene's host.
    AdNetwork::CreateLoader()->LoadBanner(request, std::make_shared<BannerRequestRecorder>(events));
    scene->Tick(0.24);
    EXPECT_TRUE(events.lines.empty());
    scene->Tick(0.01);
    EXPECT_EQ(events.Take(), (Lines{"banner.error 1001"}));
}

}  // namespace
}  // namespace sdk_test
