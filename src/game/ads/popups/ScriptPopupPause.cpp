/*
 * Sets up a pause dialog with an offer list and routes its buttons' answers to the caller.
 * init_yes_no wires confirm, cancel and retry, while init_ok leaves a single button. Either one
 * comes before Check_List, which fills the inherited rows and consults m_popup_type to decide
 * whether they turn. A click on a row opens that offer's store page.
 */
#include "game/ads/popups/ScriptPopupPause.h"

#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/promotion/OfferWall.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr std::string_view kDeveloperPage = "https://store.example.com/store/apps/developer?id=";
constexpr float kExtraHeightOfOthers = 400;

void Centre(const Control& button, float y) {
    button.Object().SetLocalPosition(0, y);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupPause);

void ScriptPopupPause::Describe(Schema<ScriptPopupPause>& schema) {
    schema.Inherit<OfferPopup>();
    schema.Field(ZQ_MEMBER(retryButton));
    schema.Field(ZQ_MEMBER(m_retryReturn));
    schema.Handler(ZQ_MEMBER(Click_URL));
    schema.Handler(ZQ_MEMBER(Click_OUR_COMPANY));
}

void ScriptPopupPause::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                   const std::string& cancelMethod, std::string cancelKey, std::string title,
                                   std::string text, POPUP_TYPE viewType, const std::string& retryMethod,
                                   std::string retryKey) {
    m_popup_type = viewType;
    if (viewType == POPUP_TYPE::OTHERS) {
        // With cancel gone, confirm has the line to itself; it moves to the middle and keeps its
        // height.
        Centre(*m_BtnOk, m_BtnOk->Object().LocalPosition().y);
        m_BtnCancel->Object().SetActive(false);
        m_textLabel->Object().SetActive(false);
        ResizeFrame(kExtraHeightOfOthers);
    }
    MessageBox::init_yes_no(sender, okMethod, std::move(okKey), cancelMethod, std::move(cancelKey), std::move(title),
                            std::move(text));
    // The key stays in this field because AnswerTo is given the field's name, not the value.
    // Field, string and the entry in Describe must change together.
    m_retryReturn = std::move(retryKey);
    // An empty okMethod leaves retry without an answer, even if a retryMethod is given.
    AnswerOnClick(retryButton, okMethod.empty() ? Handler() : AnswerTo(sender, retryMethod, "m_retryReturn"));
}

void ScriptPopupPause::init_ok(Ref<Behaviour> sender, const std::string& okMethod, const std::string& okKey,
                               std::string title) {
    // Cancel is the button that stays, so OnBackKey, which clicks it, still gives the one answer.
    // It takes over the height of the confirm button.
    Centre(*m_BtnCancel, m_BtnOk->Object().LocalPosition().y);
    m_BtnOk->Object().SetActive(false);
    retryButton->Object().SetActive(false);
    // Both answers carry the same method and key, so the caller hears the same whichever is given.
    AskYesNo(sender, okMethod, okKey, okMethod, okKey);
    m_titleLabel->SetText(std::move(title));
}

void ScriptPopupPause::OnBackKey() {
    m_BtnCancel->Click();
}

Routine ScriptPopupPause::Check_List() {
    std::optional<OfferWall::Offers> offers;
    // Every state but DISCONNECT passes for connected here.
    co_await OfferWall::Refresh(this, Net_ST::I().Get_State() != SOCKET_STATE::DISCONNECT, offers);
    if (!offers) co_return;

    m_item_rowObj.Reset();
    for (const auto& [productId, imageUrl] : *offers) co_await ImageLoad(productId, imageUrl);
    // Only the EXIT face turns its rows. The order of these two lines does not matter for an empty
    // list, as the centring ends at once without rows.
    if (m_popup_type == POPUP_TYPE::EXIT) StartCentring(WaitForSeconds);
    if (m_item_rowObj.ShownRows().empty()) HideList();
}

void ScriptPopupPause::Click_URL(Ref<SceneObject> row) {
    const std::string productId = m_item_rowObj.LinkOf(row);
    // The offer's id becomes a store link here without a check for a full address, unlike in the
    // exit popup, so rows must carry product ids.
    if (OfferWall::IsOut(productId))
        device::Links::Open(OfferWall::StoreLink(productId, G::BuildSettings().ProductName));
}

void ScriptPopupPause::Click_OUR_COMPANY() const {
    device::Links::Open(std::string(kDeveloperPage) + G::BuildSettings().CompanyName);
}

}  // namespace zq
