/*
 * Builds a banner from a template, fits one of its two cards to an edge of the screen, and passes
 * the banner's events on to a listener. Create settles the card and its place once, and showing or
 * destroying the banner acts on that card. Follow and OnApplicationPause share a flag, so that a
 * close is told on the first resume after the ad was followed.
 */
#include "device/ads/BannerView.h"

#include "device/Phone.h"
#include "device/services/Wording.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Widget.h"

namespace zq::device {

namespace {

/// The network sizes a banner in pixels of 160 to the inch, and the screen of real pixels shows the game's units.
float UnitsPerDensityIndependentPixel() {
    constexpr float kDpiOfOnePixel = 160;
    const Phone& phone = Phone::Current();
    // Without a known width, one pixel counts as one unit and nothing is divided by zero.
    const float unitsPerPixel = phone.screenWidthPixels > 0
                                    ? static_cast<float>(Screen::Width()) / static_cast<float>(phone.screenWidthPixels)
                                    : 1;
    // At 320 dpi, with 1080 pixels showing 720 units, this is 2 * 0.667 = 1.33, so a banner 320
    // wide takes about 427 units.
    return static_cast<float>(phone.dpi) / kDpiOfOnePixel * unitsPerPixel;
}

}  // namespace

ZQ_BEHAVIOUR(BannerView);

void BannerView::Describe(Schema<BannerView>& schema) {
    schema.Field("strip", &BannerView::m_strip);
    schema.Field("rectangle", &BannerView::m_rectangle);
    schema.Handler(ZQ_MEMBER(Follow));
}

Ref<BannerView> BannerView::Create(std::string unitId, AdSize size, Edge edge, AdListener listener) {
    const Ref<SceneObject> root = LoadTemplate("device/Banner")->Instantiate();
    root->SurviveSceneLoads();
    Wording::Translate(*root);
    const Ref<BannerView> view = root->Get<BannerView>();
    view->m_unitId = std::move(unitId);
    view->m_listener = std::move(listener);

    // The rectangle keeps the template's size: at its true one it would hide two fifths of the game.
    view->m_card = size == kMediumRectangle ? view->m_rectangle : view->m_strip;
    Widget& card = *view->m_card->Get<Widget>();
    if (size != kMediumRectangle) card.SetSize(Vec2(size.width, size.height) * UnitsPerDensityIndependentPixel());

    // Worked out after SetSize, as it needs the final height: a screen of 1280 units and a card of
    // 100 give 590, and a card centred there ends at 640, on the edge.
    const float distance = (Screen::Size().y - card.Height()) / 2;
    view->m_card->SetLocalPosition(0, edge == Edge::Top ? distance : -distance);
    return view;
}

void BannerView::Load(AdRequest request) {
    AdNetworks::Request({AdFormat::Banner, m_unitId, std::move(request)},
                        [view = Ref<BannerView>(this)](bool isFilled) {
                            if (view) view->m_listener.TellLoad(isFilled);
                        });
}

void BannerView::Destroy() {
    m_card->SetActive(false);
    Object().Destroy();
}

void BannerView::Follow() {
    m_isFollowed = true;
    AdNetworks::CallOffMainThread(m_listener.onOpening);
    AdNetworks::CallOffMainThread(m_listener.onLeavingApplication);
    AdNetworks::FollowAd();
}

void BannerView::OnApplicationPause(bool isPaused) {
    // Taking the flag down here keeps later resumes, and those without a followed ad, from
    // reporting a close.
    if (!isPaused && std::exchange(m_isFollowed, false)) AdNetworks::CallOffMainThread(m_listener.onClosed);
}

}  // namespace zq::device
