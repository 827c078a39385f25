/*
 * Drives a banner ad from loading to removal on a simulated engine and checks the card it puts on
 * screen and the callbacks it sends. Showing or destroying a banner changes the object tree at
 * once, but listener calls reach the shared event log only on a later Tick, so the tests look at
 * the card first, tick, then compare what Take() returns. Each Take() empties the log, so an exact
 * match also proves that nothing else was reported since the last one. A counting button under the
 * ads shows which taps get through to the game.
 */
#include <algorithm>

#include "engine/core/texts.h"
#include "engine/ui/widgets.h"
#include "sdk/ad_fixture.h"

namespace sdk_test {
namespace {

// Stands for the game's own screen under the ads: a full-canvas button counting its taps.
class GameScreen final : public Component {
    ENGINE_COMPONENT(GameScreen)
public:
    int taps = 0;
    void Handlers(HandlerTable& t) override {
        t.Add("tap", [this](const HandlerArg&) { ++taps; });
    }
};

class BannerTest : public AdFixture {
protected:
    void SetUp() override {
        // The base goes first: the lines below use eng, and the canvas has to be made after the
        // network's object.
        AdFixture::SetUp();
        Object* canvas = eng->CreateObject("Canvas");  // made after the network's object, so it starts on top
        canvas->localPosition = {540, 960, 0};
        canvas->size = {1080, 1920};
        canvas->AddComponent<Image>();
        // Must match the name registered in GameScreen::Handlers, or taps would go uncounted and
        // the zero-tap checks would pass for nothing.
        canvas->AddComponent<Button>()->handler = "tap";
        game = canvas->AddComponent<GameScreen>();
    }
    static std::vector<std::string> Texts(Object& o) {
        std::vector<Text*> texts;
        o.GetComponentsInChildren(texts);
        std::vector<std::string> out;
        for (Text* t : texts) out.push_back(t->text);
        return out;
    }
    GameScreen* game = nullptr;
};

TEST_F(BannerTest, AShownBannerIsACardAtTheBottomOfTheCanvasAboveTheGame) {
    std::shared_ptr<BannerAd> ad = LoadBanner();
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    Object* card = ad->View();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(events.lines.empty());
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"banner.shown", "banner.rendered"}));

    // The card spans y 1830 to 1920, so the later tap at y 600 falls clear of it.
    const Rect r = card->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.w, 1080);
    EXPECT_FLOAT_EQ(r.h, 90);
    EXPECT_FLOAT_EQ(r.y + r.h, 1920);
    const std::vector<std::string> texts = Texts(*card);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "广告"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Tr(ad->Creative().title)), texts.end());

    EXPECT_NE(TapOn(card), nullptr);
    eng->Tick(0);
    // The game's canvas started on top, so zero taps here means that showing the banner raised the
    // card above it.
    EXPECT_EQ(game->taps, 0);
    EXPECT_EQ(events.Take(), (Lines{"banner.clicked"}));
    eng->Tap(540, 600);  // above the card the game still takes taps
    EXPECT_EQ(game->taps, 1);

    // Showing again replaces the card rather than stacking a second one.
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    // Searched from the root, so a leftover card would be counted wherever it hung.
    std::vector<BannerView*> cards;
    eng->Root().GetComponentsInChildren(cards);
    EXPECT_EQ(cards.size(), 1u);
}

TEST_F(BannerTest, ItsSizeIsTakenInScreenPixelsAndDefaultsToTheBannerShape) {
    // Screen and asked sizes are in pixels, w and h in canvas units. The scale is 1080 / screenW
    // on both axes: for the landscape phone 360 × 1080 / 2532 = 153.55. Without a height, 1080 ×
    // 90 / 600 = 162.
    struct Case {
        int screenW, screenH;
        ViewSize asked;
        float w, h;
    };
    const Case cases[] = {
        {1080, 1920, {1080, 90}, 1080, 90},
        {540, 960, {540, 90}, 1080, 180},  // half-size screen: each pixel is two canvas units
        {540, 960, {540, 0}, 1080, 162},   // no height: 600 x 90 proportions
        {1080, 1920, {0, 0}, 1080, 162},
        // A landscape phone asks for its whole width: the banner keeps its shape across the canvas
        // instead of growing up over the game's buttons.
        {2532, 1170, {2532, 360}, 1080, 153.554504f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << " " << c.asked.width << "x" << c.asked.height);
        // Set before showing, so that the asked pixels are converted with this case's screen.
        eng->SetScreenSize(c.screenW, c.screenH);
        std::shared_ptr<BannerAd> ad = ShowBanner(c.asked);
        const Rect r = ad->View()->ScreenRect();
        EXPECT_FLOAT_EQ(r.w, c.w);
        EXPECT_FLOAT_EQ(r.h, c.h);
        EXPECT_FLOAT_EQ(r.y + r.h, 1920);
        ad->Dispose();
    }
}

TEST_F(BannerTest, DestroyingThroughTheAdManagerRemovesTheCardAndReportsIt) {
    std::shared_ptr<BannerAd> ad = ShowBanner();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    Ref<Object> card(ad->View());
    AdManager::DestroyBanner(ad->Handle());
    EXPECT_FALSE(card);
    EXPECT_TRUE(events.lines.empty());
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"banner.removed"}));

    // A destroyed banner's handle can't be shown again: the listener hears of a failure and no
    // view is made.
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"banner.renderFailed 1005"}));
    EXPECT_EQ(ad->View(), nullptr);
}

TEST_F(BannerTest, DisposingTakesTheCardAwaySilently) {
    // Loaded and shown in separate steps, without a tick, so the shown and rendered events are
    // still waiting when Dispose drops them.
    std::shared_ptr<BannerAd> ad = LoadBanner();
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    Ref<Object> card(ad->View());
    ad->Dispose();  // before its shown events were delivered
    EXPECT_FALSE(card);
    eng->Tick(0);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(BannerTest, WithoutALiveHostActivityRenderingFails) {
    std::shared_ptr<BannerAd> ad = LoadBanner();
    AdManager::ShowBanner(HostActivity(), ad->Handle(), std::make_shared<BannerRecorder>(events), dislike);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"banner.renderFailed 1004"}));
    EXPECT_EQ(ad->View(), nullptr);
}

TEST_F(BannerTest, DislikeCancelKeepsTheBannerAndAChosenReasonRemovesIt) {
    std::shared_ptr<BannerAd> ad = ShowBanner();
    Object* card = ad->View();
    TapOn(card->FindPath("Close"));
    Object* dialog = card->FindPath("Dislike");
    ASSERT_NE(dialog, nullptr);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"dislike.shown"}));
    TapOn(card);  // the dialog's dim covers the card and the game
    EXPECT_EQ(game->taps, 0);

    TapOn(dialog->FindPath("Panel/Cancel"));
    eng->Tick(0);
    // The exact match also shows that the tap on the dimmed card was not reported as a banner
    // click.
    EXPECT_EQ(events.Take(), (Lines{"dislike.cancelled"}));
    EXPECT_EQ(card->FindPath("Dislike"), nullptr);
    EXPECT_EQ(ad->View(), card);

    // The owner destroys the banner on hearing the reason; it is still told of the removal once.
    dislike->onReason = [&] { AdManager::DestroyBanner(ad->Handle()); };
    TapOn(card->FindPath("Close"));
    eng->Tick(0);
    // Drops the second dislike.shown, so the last comparison holds only what the chosen reason
    // causes.
    events.Take();
    TapOn(card->FindPath("Dislike/Panel/Reason1"));
    EXPECT_EQ(ad->View(), nullptr);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"dislike.reason 1 看过了 enforce", "banner.removed"}));
    EXPECT_TRUE(ad->Disposed());
}

TEST_F(BannerTest, TheCarouselTurnsTheTitleAtItsInterval) {
    std::shared_ptr<BannerAd> ad = ShowBanner();
    ad->SetCarouselInterval(30000);
    // Kept across the turn, so the test relies on the carousel rewriting this label in place and
    // not rebuilding the card.
    Text* title = ad->View()->FindPath("Title")->GetComponent<Text>();
    const std::string first = title->text;
    // The interval is in milliseconds but Tick takes seconds: 29.999 + 0.001 reaches exactly 30000
    // ms.
    eng->Tick(29.999);
    EXPECT_EQ(title->text, first);
    eng->Tick(0.001);
    EXPECT_NE(title->text, first);
    // Creative() moves on with the carousel, so it is read after the turn.
    EXPECT_EQ(title->text, Tr(ad->Creative().title));
}

TEST_F(BannerTest, TappingTheCardDrivesTheAppDownload) {
    std::shared_ptr<BannerAd> ad = LoadBanner();
    // Attached before showing, so the first tick also reports the idle state.
    ad->SetDownloadListener(std::make_shared<DownloadRecorder>(events));
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), std::make_shared<BannerRecorder>(events),
                          dislike);
    eng->Tick(0);
    EXPECT_EQ(events.Take(), (Lines{"banner.shown", "banner.rendered", "download.idle"}));

    TapOn(ad->View());
    eng->Tick(0.5);
    EXPECT_EQ(events.Take(), (Lines{"banner.clicked", "download.active 0%"}));
    TapOn(ad->View());
    eng->Tick(10);  // paused: no progress
    EXPECT_EQ(events.Take(), (Lines{"banner.clicked", "download.paused 25%"}));
    TapOn(ad->View());
    // Half a second brought 25%, so a whole download takes 2 s and the remaining 75% takes 1.5 s:
    // 1.49 s is just short and the next 0.01 s finishes it.
    eng->Tick(1.49);
    EXPECT_EQ(events.Take(), (Lines{"banner.clicked", "download.active 25%"}));
    eng->Tick(0.01);
    EXPECT_EQ(events.Take(), (Lines{"download.finished 100%"}));
    eng->Tick(1);
    EXPECT_EQ(events.Take(), (Lines{"download.installed 100%"}));
}

TEST_F(BannerTest, AFailedDownloadStopsHalfwayAndATapRetriesIt) {
    host->downloadFailRate = 1;
    std::shared_ptr<BannerAd> ad = LoadBanner();
    ad->SetDownloadListener(std::make_shared<DownloadRecorder>(events));
    // With no banner or dislike listener the log holds download lines alone, which is why no
    // banner.clicked is expected below.
    AdManager::ShowBanner(HostActivity::Current(), ad->Handle(), nullptr, nullptr);
    eng->Tick(0);
    events.Take();
    TapOn(ad->View());
    eng->Tick(1);
    EXPECT_EQ(events.Take(), (Lines{"download.active 0%", "download.failed 50%"}));
    host->downloadFailRate = 0;
    TapOn(ad->View());
    // The retry starts again from 0% and needs the full 2 s, unlike a resumed pause, which keeps
    // its progress.
    eng->Tick(2);
    EXPECT_EQ(events.Take(), (Lines{"download.active 0%", "download.finished 100%"}));
}

}  // namespace
}  // namespace sdk_test
