/*
 * Runs a carousel of offers that turns by itself and can be scrolled by hand. Init sizes the rows
 * and starts Check_List, which fills them in random order. From then on OnFrame drives everything:
 * it counts up m_dtNext, lets Move slide the table by one row, and has Swipe put the table back
 * and pass the rows' places round. A touch sets m_isScrollStop, which halts all this until it has
 * run out.
 */
#include "game/ads/promotion/WidgetMoreGameAd.h"

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "device/Phone.h"
#include "device/services/Links.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Table.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Picture.h"
#include "game/ads/promotion/OfferWall.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

struct Kind {
    std::string_view name;
    std::string_view suffix;
    float rowWidth;
};

// Indexed by the value of AD_TYPE and also used for the names in Describe, so the order must match
// the enum.
constexpr std::array<Kind, 3> kKinds{{{"LONG", "_l", 716}, {"ICON", "_i", 112}, {"ICON_ANI", "_a", 112}}};
constexpr int kLeastMegabytesForAnimation = 800;
constexpr float kRestAfterTouch = 4;
constexpr float kSecondsPerFrame = 0.1F;
constexpr float kShareMovedPerStep = 0.1F;

const Kind& KindOf(WidgetMoreGameAd::AD_TYPE type) {
    return kKinds.at(static_cast<std::size_t>(type));
}

OfferWall::Offers Shuffled(OfferWall::Offers offers) {
    // Each pass picks a row for the last open place, which may be the one already there. With
    // three offers it draws from 0 to 2, then from 0 to 1. An empty list starts at -1 and skips
    // the loop.
    for (int last = static_cast<int>(offers.size()) - 1; last > 0; --last) {
        std::swap(offers[last], offers[Dice::Range(0, last + 1)]);
    }
    return offers;
}

}  // namespace

ZQ_BEHAVIOUR(WidgetMoreGameAd);

void WidgetMoreGameAd::Describe(Schema<WidgetMoreGameAd>& schema) {
    schema.Field(ZQ_MEMBER(m_item_panel));
    schema.Field(ZQ_MEMBER(m_item_table));
    schema.Field(ZQ_MEMBER(m_item_rowObj));
    schema.Field(ZQ_MEMBER(m_backImage));
    schema.Choice(ZQ_MEMBER(m_AD_TYPE), {kKinds[0].name, kKinds[1].name, kKinds[2].name});
    schema.Field(ZQ_MEMBER(m_stopTime));
    schema.Handler(ZQ_MEMBER(Press_URL));
    schema.Handler(ZQ_MEMBER(Click_URL));
}

void WidgetMoreGameAd::Init() {
    m_backImage->SetActive(false);
    const device::Phone& phone = device::Phone::Current();
    // The type changes before the width and the picture suffix are looked up, so a phone short of
    // memory also downloads the plain icons instead of the sheets.
    if (m_AD_TYPE == AD_TYPE::ICON_ANI && phone.memoryMegabytes < kLeastMegabytesForAnimation && !phone.isEditor) {
        m_AD_TYPE = AD_TYPE::ICON;
    }
    m_item_rowObj.Template().Get<Widget>()->SetWidth(KindOf(m_AD_TYPE).rowWidth);
    PlaceTable(Origin());
    StopAllRoutines();
    Start(Check_List());
}

Routine WidgetMoreGameAd::Check_List() {
    std::optional<OfferWall::Offers> offers;
    co_await OfferWall::Refresh(this, Net_ST::I().IsConnect(), offers);
    // After a failure the rows are left as they were, and the background stays hidden as Init left
    // it.
    if (!offers) co_return;

    m_item_rowObj.Reset();
    for (const auto& [productId, imageUrl] : Shuffled(*offers)) {
        co_await ImageLoad(m_item_rowObj.Add(productId), OfferWall::WithSuffix(imageUrl, KindOf(m_AD_TYPE).suffix));
    }
    // With the clock already at its limit, the time of the next frame takes it past, so the first
    // move starts almost at once. That move also ends with the first choice of m_item_Fst, before
    // which no icon is animated.
    m_dtNext = m_stopTime;
    Unscroll(1);
    m_backImage->SetActive(!m_item_rowObj.ShownRows().empty());
}

Routine WidgetMoreGameAd::ImageLoad(Ref<SceneObject> row, std::string imageUrl) {
    co_await m_item_rowObj.Load(row, imageUrl);
    // Without this an icon sheet would show all its frames side by side. A LONG picture must be
    // left out, because one at least twice as wide as high would be cut up like a sheet.
    if (m_AD_TYPE != AD_TYPE::LONG) ShowFrame(row, 0);
}

void WidgetMoreGameAd::OnFrame() {
    // During the rest neither the clock nor the animation advances. A move that a touch has
    // interrupted goes on afterwards, since m_doScroll is kept.
    if (m_isScrollStop > 0) {
        m_isScrollStop -= Time::UnscaledDelta();
        return SnapOnceLetGo();
    }
    if (m_doScroll) Move();
    if (!m_doScroll && m_dtNext > m_stopTime) m_doScroll = true;

    m_dtNext += Time::UnscaledDelta();
    if (m_AD_TYPE == AD_TYPE::ICON_ANI && m_item_Fst) ShowFrame(m_item_Fst, TruncateToInt(m_dtNext / kSecondsPerFrame));
}

// With a spacing of 10 and a clip 710 wide this gives -350, half a gap to the right of minus half
// the clip's width.
float WidgetMoreGameAd::Origin() const {
    return (m_item_table->Spacing().x - m_item_panel->Clip().value().Size().x) / 2;
}

void WidgetMoreGameAd::PlaceTable(float x) const {
    m_item_table->Object().SetLocalPosition(x, m_item_table->Object().LocalPosition().y);
}

// Covers a tenth of the remaining way per frame, so it slows down and never lands exactly on the
// target. The move therefore counts as done within about 0.32 units. A row 112 wide with a spacing
// of 10 makes a way of 122, which takes 57 frames.
void WidgetMoreGameAd::Move() {
    const float target = Origin() - m_item_table->Spacing().x - m_item_rowObj.Template().Get<Widget>()->Width();
    const float x = std::lerp(m_item_table->Object().LocalPosition().x, target, kShareMovedPerStep);
    PlaceTable(x);
    Unscroll(kShareMovedPerStep);
    if ((x - target) * (x - target) < 0.1F) Swipe(false);
}

// Clip offset and position get opposite values, so the window itself stays put while its content
// slides. A share of 0.1 turns an offset of 50 into 45, and a share of 1 clears it.
void WidgetMoreGameAd::Unscroll(float share) const {
    const Vec2 offset = m_item_panel->ClipOffset() * (1 - share);
    m_item_panel->SetClipOffset(offset);
    m_item_panel->Object().SetLocalPosition(-offset.x, -offset.y);
}

void WidgetMoreGameAd::Swipe(bool _onlyFind) {
    m_doScroll = false;
    m_dtNext = 0;
    PlaceTable(Origin());

    const std::vector<Ref<SceneObject>> rows = m_item_rowObj.ShownRows();
    if (!_onlyFind && !rows.empty()) {
        Vec3 place = rows.back()->LocalPosition();
        // Each row takes the place of the one before it in the list, and the first takes the last
        // one's. Rows A, B, C at 0, 122, 244 go to 244, 0, 122, and next time to 122, 244, 0. As
        // the table has just jumped back by one row, the rows that remain in view do not seem to
        // move.
        for (const Ref<SceneObject>& row : rows) row->SetLocalPosition(std::exchange(place, row->LocalPosition()));
        if (m_AD_TYPE == AD_TYPE::ICON_ANI && m_item_Fst) ShowFrame(m_item_Fst, 0);
    }
    // Must follow the exchange of places, because the choice goes by position.
    m_item_Fst = RowInFront();
}

Ref<SceneObject> WidgetMoreGameAd::RowInFront() const {
    // The centre of the clip, expressed in the table's own coordinates like the rows' positions.
    const float middle = m_item_panel->ClipOffset().x - m_item_table->Object().LocalPosition().x;
    const auto isNearer = [middle](const Ref<SceneObject>& one, const Ref<SceneObject>& other) {
        return std::abs(one->LocalPosition().x - middle) < std::abs(other->LocalPosition().x - middle);
    };
    const std::vector<Ref<SceneObject>> rows = m_item_rowObj.ShownRows();
    // The search runs backwards, so of two rows equally near, the later one in the list wins.
    return rows.empty() ? nullptr : *std::min_element(rows.rbegin(), rows.rend(), isNearer);
}

void WidgetMoreGameAd::ShowFrame(Ref<SceneObject> row, int frame) const {
    Picture& poster = PosterList::PosterOf(row);
    if (!poster.Image()) return;
    // A sheet is a row of square frames.
    const int frames = std::max(poster.Image()->Width() / poster.Image()->Height(), 1);
    const float width = 1.0F / static_cast<float>(frames);
    const float left = width * static_cast<float>(frame % frames);
    poster.SetUvRect({{left, 0}, {left + width, 1}});
}

void WidgetMoreGameAd::Press_URL() {
    m_isScrollStop = kRestAfterTouch;
    m_wantsSnap = true;
}

void WidgetMoreGameAd::SnapOnceLetGo() {
    const Ref<ScrollView> view = m_item_panel->Get<ScrollView>();
    // The order matters: the wish to snap is used up only once the pointer is up and the list has
    // stopped flying, and then the snap happens once per touch.
    if (Input::PointerHeld() || view->IsFlying() || !std::exchange(m_wantsSnap, false)) return;
    if (const Ref<SceneObject> row = RowInFront()) view->CentreOn(row);
}

void WidgetMoreGameAd::Click_URL(Ref<SceneObject> row) {
    const std::string productId = m_item_rowObj.LinkOf(row);
    // Also turns away a row without a link, so neither the log nor the store sees such a tap.
    if (!OfferWall::IsOut(productId)) return;
    const std::string link = OfferWall::StoreLink(productId, G::BuildSettings().UrlEncodedProductName());
    Net_ST::I().Call_LogAdd(nullptr, fmt::format("크로스마케팅-배너({})", KindOf(m_AD_TYPE).name), 1);
    device::Links::Open(link);
    if (BuildSettings::IsTestBuild()) Log::Info("클릭 URL : {}", link);
}

}  // namespace zq
