/*
 * Runs the offer list of a dialog: it appends rows with their posters, fits the frame to its
 * content and brings the rows to the middle in turn. Derived popups fill the list through
 * ImageLoad and then call StartCentring, whose handle lets Press_URL stop the motion.
 */
#include "game/ads/popups/OfferPopup.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {
namespace {

constexpr float kPosterAspectRatio = 2;
constexpr double kSecondsPerRow = 3;

}  // namespace

ZQ_BEHAVIOUR(OfferPopup);

void OfferPopup::Describe(Schema<OfferPopup>& schema) {
    schema.Inherit<MessageBox>();
    schema.Field(ZQ_MEMBER(m_frame));
    schema.Field(ZQ_MEMBER(m_column));
    schema.Field(ZQ_MEMBER(m_item_panel));
    schema.Field(ZQ_MEMBER(m_item_rowObj));
    schema.Handler(ZQ_MEMBER(Press_URL));
}

void OfferPopup::Press_URL() {
    m_co_Wheel.Stop();
}

void OfferPopup::OnClosing() {
    Log::Info("게임종료 닫기 요청");
}

Routine OfferPopup::ImageLoad(std::string productId, std::string imageUrl) {
    const Ref<SceneObject> row = m_item_rowObj.Add(std::move(productId));
    // The width follows from the template row's height, so a row 150 high becomes 300 wide.
    row->Get<Widget>()->SetWidth(row->Get<Widget>()->Height() * kPosterAspectRatio);
    co_await m_item_rowObj.Load(row, std::move(imageUrl));
}

void OfferPopup::ResizeFrame(float extraHeight) const {
    m_frame->SetHeight(m_frame->Height() + extraHeight);
    m_column->RepositionLater();
}

void OfferPopup::HideList() const {
    // The panel moves as it scrolls, so it stands in the column by way of its parent.
    m_item_panel->Object().Parent()->SetActive(false);
    ResizeFrame(-m_item_panel->Clip().value().Size().y);
}

void OfferPopup::StartCentring(Wait (*rest)(double)) {
    m_co_Wheel = Start(Scroll_List(rest));
}

Routine OfferPopup::Scroll_List(Wait (*rest)(double)) {
    // Taken once, so a row added later is not visited; the list should be filled before this
    // starts.
    const std::vector<Ref<SceneObject>> rows = m_item_rowObj.ShownRows();
    // Three rows are visited as 0, 1, 2, 0 and so on. With fewer than two the routine ends at
    // once.
    for (std::size_t next = 0; rows.size() > 1; next = (next + 1) % rows.size()) {
        m_item_panel->Get<ScrollView>()->CentreOn(rows[next]);
        co_await rest(kSecondsPerRow);
    }
}

}  // namespace zq
