/*
 * Shows one inventory item and sells a chosen number of it. InvenDetail_Init must come first,
 * since the rest relies on its item id, maximum and price. The first Click_Sell unfolds the
 * slider, whose fraction Change_SellCount turns into m_sell_count and the proceeds; the next one
 * sends that count. Event takes the answer, and on "ok" lays out the inventory popup anew and
 * closes this one.
 */
#include "game/popups/shop/ScriptPopupInvenDetail.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/shop/Item.h"
#include "game/popups/shop/ScriptPopupInven.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupInvenDetail);

void ScriptPopupInvenDetail::Describe(Schema<ScriptPopupInvenDetail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_label_name));
    schema.Field(ZQ_MEMBER(m_label_desc));
    schema.Field(ZQ_MEMBER(m_label_count));
    schema.Field(ZQ_MEMBER(m_sprite_icon));
    schema.Field(ZQ_MEMBER(m_label_sell_count));
    schema.Field(ZQ_MEMBER(m_sell_gem));
    schema.Field(ZQ_MEMBER(m_sell_gold));
    schema.Field(ZQ_MEMBER(m_sell_heart));
    schema.Field(ZQ_MEMBER(m_group_base));
    schema.Field(ZQ_MEMBER(m_group_control));
    schema.Field(ZQ_MEMBER(m_control_slider));
    schema.Field(ZQ_MEMBER(m_button_use));
    schema.Field(ZQ_MEMBER(m_button_sell));
    schema.Handler(ZQ_MEMBER(Click_Left));
    schema.Handler(ZQ_MEMBER(Click_Right));
    schema.Handler(ZQ_MEMBER(Change_SellCount));
    schema.Handler(ZQ_MEMBER(Click_Use));
    schema.Handler(ZQ_MEMBER(Click_Sell));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupInvenDetail::InvenDetail_Init(Ref<ScriptPopupInven> inventory, int itemId, int itemMax,
                                              const ItemPrice& price) {
    const std::optional<Item> item = Item::FindOrReport(std::to_string(itemId), "InvenDetail_Init");
    if (!item) return Object().Destroy();
    m_popup_inven = inventory;
    m_item_id = itemId;
    // At least 1, so that the slider's range of m_item_max - 1 is not negative; the count label
    // shows the number as given.
    m_item_max = std::max(itemMax, 1);
    JSON_ITEM_PRICE = price;

    m_label_name->SetText(item->Name());
    m_label_desc->SetText(item->Description());
    m_label_count->SetText(std::to_string(itemMax));
    item->ShowIcon(*m_sprite_icon);
    m_button_sell->SetActive(price.is_sell);
    m_control_slider->SetSteps(m_item_max);
    // Needs the price, the maximum and the slider's steps set above.
    Change_SellCount();
    ShowSellControl(false);
}

void ScriptPopupInvenDetail::ShowSellControl(bool isShown) {
    if (m_button_use) m_button_use->SetActive(!isShown);
    m_group_control->Object().SetActive(isShown);
    // The change is relative to the present height, so showing and hiding must alternate: hiding
    // twice would take off the control's height twice.
    m_group_base->SetHeight(m_group_base->Height() + (isShown ? 1.0F : -1.0F) * m_group_control->Height());
}

void ScriptPopupInvenDetail::Nudge(float pieces) {
    // With 5 owned, one piece is 1 / 4 = 0.25 of the slider. The inner maximum avoids a division
    // by zero when only one is owned.
    const float step = 1 / static_cast<float>(std::max(m_item_max - 1, 1));
    m_control_slider->SetFraction(m_control_slider->Fraction() + pieces * step);
}

void ScriptPopupInvenDetail::Change_SellCount() {
    // The slider's ends stand for 1 and m_item_max: with 5 owned, 0.5 gives 0.5 * 4 + 1 = 3.
    m_sell_count = RoundToInt(static_cast<double>(m_control_slider->Fraction()) * (m_item_max - 1) + 1);
    m_label_sell_count->SetText(std::to_string(m_sell_count));
    const auto show = [this](SceneObject& proceeds, std::int64_t each) {
        // A currency the item does not sell for is hidden.
        proceeds.SetActive(each != 0);
        proceeds.Child("Label_금액")->Get<Label>()->SetText(std::to_string(each * m_sell_count));
    };
    show(*m_sell_gem, JSON_ITEM_PRICE.sell_gem);
    show(*m_sell_gold, JSON_ITEM_PRICE.sell_gold);
    show(*m_sell_heart, JSON_ITEM_PRICE.sell_heart);
}

void ScriptPopupInvenDetail::Click_Sell() {
    if (m_isSaleUnanswered || IsClosing()) return;
    if (!m_group_control->Object().IsActive()) return ShowSellControl(true);
    // Set before the request goes out, so that another tap cannot sell the same pieces again while
    // the answer is pending.
    m_isSaleUnanswered = true;
    Net_ST::I().Call_InvenSell(this, fmt::format("{}:{}", m_item_id, m_sell_count));
    // Offline the request only waits in the queue, and the detail must still close.
    if (Net_ST::I().IsConnect()) SetState(UI_STATE::CALL_INVEN_SELL);
}

void ScriptPopupInvenDetail::Event(MSG_TYPE type, MSG_paser& reply) {
    // Message types from SERVER_MSG_BAD_CHUNK upwards also unlock the sale, which makes this test
    // depend on the order of MSG_TYPE.
    if (type == MSG_TYPE::INVEN_SELL || type >= MSG_TYPE::SERVER_MSG_BAD_CHUNK) m_isSaleUnanswered = false;
    if (type != MSG_TYPE::INVEN_SELL) return NetPopup::Event(type, reply);
    BecomeReady();
    const std::string verdict = reply.NextToken();
    if (verdict == "fail") Tell("아이템 판매 실패", "판매할 아이템의 수량이 부족합니다.", "ok_판매실패");
    if (verdict != "ok") return;
    m_popup_inven->SetLayout();
    Close();
}

void ScriptPopupInvenDetail::CallBack(const std::string& type) {
    if (AnswerKey::Receive(type) == "ok_삭제") Close();
}

}  // namespace zq
