/*
 * Builds the banner card out of overlay widgets, then answers its buttons and turns its carousel.
 * Buttons name their handler by string, and the names bound in Handlers must match those given in
 * Build and BuildDialog. Handlers do nothing once the ad has no host, and they post listener calls
 * through it instead of calling directly. The dislike dialog is a child of the card: cancelling
 * destroys only the dialog, while choosing a reason takes the whole banner down.
 */
#include "engine/sdk/banner_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/sdk/ad_network_host.h"
#include "engine/sdk/banner_ad.h"
#include "engine/sdk/overlay_widgets.h"

namespace engine::sdk {

using namespace overlay;

namespace {
constexpr float kPad = 16;
constexpr float kTagWidth = 72;
// Enough height for the tag, the title and a tappable "×", whatever size was asked for.
constexpr float kMinHeight = 60;
constexpr float kReasonHeight = 96;
constexpr float kDialogWidth = 840;
}  // namespace

// A reason's position is both its button's argument and the index the listener receives, so
// reordering the list changes what callers are told.
const std::vector<std::string>& BannerView::DislikeReasons() {
    static const std::vector<std::string> reasons{"ad.reasonNotInterested", "ad.reasonSeen",
                                                  "ad.reasonPoorQuality", "ad.reasonNotForMe"};
    return reasons;
}

Object* BannerView::Build(AdNetworkHost& host, const std::shared_ptr<BannerAd>& ad,
                          std::shared_ptr<BannerInteractionListener> interaction,
                          std::shared_ptr<DislikeListener> dislike) {
    // The request's size is in screen pixels; zero lets the network pick full width and the
    // usual 600 x 90 banner shape.
    const float scale = host.CanvasPerPixel();
    const ViewSize asked = ad->Request().bannerViewSize;
    // With no size asked for, w is 1080 and h is 1080 * 90 / 600 = 162. At scale 1, a request of
    // 2160 x 200 is narrowed to 1080 wide and its height shrinks by the same factor to 100.
    const float wanted = asked.width > 0 ? asked.width * scale : kCanvasWidth;
    const float w = std::min(wanted, kCanvasWidth);
    // Narrowed to the canvas (a landscape screen), it keeps the shape asked for.
    const float h = std::clamp(asked.height > 0 ? asked.height * scale * w / wanted : w * 90 / 600,
                               kMinHeight, kCanvasHeight);

    Object* card = host.RaisedLayer().CreateChild("Banner");
    card->size = {w, h};
    // Y grows downward, so this rests the card's lower edge on the canvas bottom: a height of 162
    // puts the centre at 1839.
    card->SetWorldPosition({kCanvasWidth / 2, kCanvasHeight - h / 2, 0});
    auto* view = card->AddComponent<BannerView>();
    view->m_ad = ad;
    view->m_interaction = std::move(interaction);
    view->m_dislike = std::move(dislike);
    // The first creative gets a full interval, counted from the moment the card is built.
    view->m_lastTurnUs = host.NowMicros();
    // The clickable body is a child, so a tap on the dislike dialog (also a child) finds no
    // handler above it and stops there.
    Object* body = Panel(*card, "Body", {}, {w, h}, kWhite, 12);
    auto* click = body->AddComponent<Button>();
    click->target = card;
    click->handler = "click";

    const float closeSize = std::min(h * 0.7f, 64.0f);
    const int tagFont = static_cast<int>(std::clamp(h * 0.3f, 18.0f, 28.0f));
    const int titleFont = static_cast<int>(std::clamp(h * 0.38f, 22.0f, 40.0f));
    AdTag(*card, {-w / 2 + kPad + kTagWidth / 2, 0, 0}, {kTagWidth, std::min(h - 8, 40.0f)}, tagFont);
    // The title takes the room left between tag and close button. For a 1080 x 162 card it runs
    // from -436 to 444, so it is 880 wide and centred at 4.
    const float titleLeft = -w / 2 + kPad + kTagWidth + kPad;
    const float titleRight = w / 2 - kPad - closeSize - kPad;
    view->m_title = Label(*card, "Title", {(titleLeft + titleRight) / 2, 0, 0}, {titleRight - titleLeft, h},
                          ad->Creative().title.c_str(), titleFont, kInk, "left");
    ButtonPanel(*card, "Close", {w / 2 - kPad - closeSize / 2, 0, 0}, {closeSize, closeSize},
                {0.9f, 0.9f, 0.9f, 1}, closeSize / 2, Words::Plain("×"), static_cast<int>(closeSize * 0.7f),
                kInk, *card, "dislike");

    ad->m_view = card;
    return card;
}

void BannerView::Handlers(HandlerTable& t) {
    t.Bind("click", this, &BannerView::Click);
    t.Bind("dislike", this, &BannerView::OpenDislike);
    t.Bind("reason", this, &BannerView::SelectReason);
    t.Bind("cancel", this, &BannerView::CancelDislike);
}

void BannerView::Advance(std::int64_t nowUs) {
    // Read on each call, so a changed interval applies to a banner already on screen. Widened
    // before multiplying, since an int would overflow beyond about 2,147,483 ms.
    const std::int64_t intervalUs = static_cast<std::int64_t>(m_ad->CarouselInterval()) * 1000;
    if (intervalUs <= 0 || nowUs - m_lastTurnUs < intervalUs) return;
    // Restarts from the current time, so a long frame turns one creative and does not catch up on
    // missed ones.
    m_lastTurnUs = nowUs;
    m_ad->NextCreative();
    if (m_title) m_title->SetKey(m_ad->Creative().title);
}

std::optional<std::int64_t> BannerView::MicrosUntilChange(std::int64_t nowUs) const {
    const std::int64_t intervalUs = static_cast<std::int64_t>(m_ad->CarouselInterval()) * 1000;
    if (intervalUs <= 0) return std::nullopt;
    // Zero or negative when a turn is already due.
    return m_lastTurnUs + intervalUs - nowUs;
}

void BannerView::Click() {
    AdNetworkHost* host = m_ad->Host();
    if (!host) return;
    // Posted before the tap reaches the download, so the click is queued ahead of any event the
    // download posts. The download is tapped even without a listener.
    if (m_interaction) host->PostFor(m_ad, [l = m_interaction] { l->OnClicked(); });
    m_ad->TapDownloadArea();
}

void BannerView::OpenDislike() {
    AdNetworkHost* host = m_ad->Host();
    // An open dialog blocks a second one, and with it a second OnShown.
    if (!host || m_dialog) return;
    BuildDialog();
    if (m_dislike) host->PostFor(m_ad, [l = m_dislike] { l->OnShown(); });
}

void BannerView::BuildDialog() {
    Object& card = *GetObject();
    Object* dim = Panel(card, "Dislike", {}, {kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0.45f});
    // The dim panel is a child of the card, so it is placed in world coordinates to cover the
    // whole canvas and not just the card's area.
    dim->SetWorldPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
    const auto& reasons = DislikeReasons();
    const float rows = static_cast<float>(reasons.size() + 2);  // heading, reasons, cancel
    // Four reasons make six rows: 6 * 96 plus seven gaps of 32 gives 800. Row centres then run
    // from -320 to 320 in steps of 128, leaving a gap of 32 at both ends.
    const float panelH = rows * kReasonHeight + 2 * kPad * (rows + 1);
    Object* panel = Panel(*dim, "Panel", {}, {kDialogWidth, panelH}, kWhite, 24);
    float y = -panelH / 2 + 2 * kPad + kReasonHeight / 2;
    Label(*panel, "Heading", {0, y, 0}, {kDialogWidth - 4 * kPad, kReasonHeight}, "ad.reasonHeading", 40,
          kInk);
    const Vec2 rowSize{kDialogWidth - 4 * kPad, kReasonHeight};
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        y += kReasonHeight + 2 * kPad;
        ButtonPanel(*panel, "Reason" + std::to_string(i), {0, y, 0}, rowSize, {0.94f, 0.94f, 0.95f, 1}, 12,
                    reasons[i], 38, kInk, card, "reason", std::to_string(i));
    }
    y += kReasonHeight + 2 * kPad;
    ButtonPanel(*panel, "Cancel", {0, y, 0}, rowSize, kAccent, 12, "ad.cancel", 38, kWhite, card, "cancel");
    m_dialog = dim;
}

void BannerView::SelectReason(int index) {
    AdNetworkHost* host = m_ad->Host();
    const auto& reasons = DislikeReasons();
    // The index arrives from a button argument, so it is checked before it is used to look up the
    // reason.
    if (!host || !m_dialog || index < 0 || index >= static_cast<int>(reasons.size())) return;
    if (m_dislike)
        host->PostFor(m_ad, [l = m_dislike, index, reason = Tr(reasons[static_cast<std::size_t>(index)])] {
            l->OnReasonSelected(index, reason, true);
        });
    // Comes after the reason is posted, so the listener's reason is queued before the removal
    // report.
    Remove();
}

void BannerView::CancelDislike() {
    AdNetworkHost* host = m_ad->Host();
    if (!host || !m_dialog) return;
    host->GetObject()->GetEngine()->Destroy(m_dialog.Get());
    m_dialog.Reset();
    if (m_dislike) host->PostFor(m_ad, [l = m_dislike] { l->OnCancelled(); });
}

void BannerView::Remove() {
    // Not tied to the ad: the owner typically disposes it on hearing why it went away.
    if (AdNetworkHost* host = m_ad->Host(); host && m_interaction)
        host->Post([l = m_interaction] { l->OnRemoved(); });
    // Runs even without a host or listener, so the card is dropped when there is nobody to tell.
    // The posted call holds its own reference to the listener and needs nothing from this view.
    m_ad->DropView();
}

}  // namespace engine::sdk
