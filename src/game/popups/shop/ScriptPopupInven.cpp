/*
 * Shows the player's inventory as tiles with a gauge of the space used. Opening the popup requests
 * the stock, and Event rebuilds the tiles from the client's copy once INVEN_NOW has been taken in.
 * Each tile records its item id, by which ItemDetail finds the count and price for the detail
 * popup. That popup calls SetLayout again after a sale.
 */
#include "game/popups/shop/ScriptPopupInven.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/shop/Item.h"
#include "game/popups/shop/ScriptPopupInvenDetail.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupInven);

void ScriptPopupInven::Describe(Schema<ScriptPopupInven>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_row_item));
    schema.Field(ZQ_MEMBER(m_gage_space));
    schema.Field(ZQ_MEMBER(m_ItemDetail));
    schema.Handler(ZQ_MEMBER(ItemDetail));
    schema.Handler("Test", &ScriptPopupInven::SetLayout);
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupInven::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::INVEN_DB && type != MSG_TYPE::INVEN_NOW) return NetPopup::Event(type, reply);
    // StockArrived stands first in the condition because it must read an INVEN_DB reply too,
    // though that one brings no new layout.
    if (StockArrived(reply) && type == MSG_TYPE::INVEN_NOW) SetLayout();
}

void ScriptPopupInven::CallBack(const std::string& type) {
    if (AnswerKey::Receive(type) == "ok_인벤실패") Close();
}

void ScriptPopupInven::SetLayout() {
    const Inventory inventory = Net_ST::I().JSON_INVEN_NOW.value_or(Inventory());
    ShowSpace(static_cast<int>(inventory.item_list.size()), inventory.max);
    m_row_item.Clear();
    for (const Inventory::Entry& entry : inventory.item_list) {
        const std::optional<Item> item = Item::FindOrReport(std::to_string(entry.id));
        // An unknown item gets no tile, yet it still counts in the space shown above.
        if (!item) continue;
        const Ref<SceneObject> row = m_row_item.Add(item->Name(), entry.id);
        PartOf<Label>(row, "Label_갯수")->SetText(std::to_string(entry.count));
        item->ShowIcon(*PartOf<Sprite>(row, "Sprite_아이콘"));
    }
    m_row_item.Rewind();
    PartOf(Object(), "Loading")->SetActive(false);
    PartOf(Object(), "Empty")->SetActive(m_row_item.empty());
}

void ScriptPopupInven::ShowSpace(int used, int capacity) {
    const SceneObject& gauge = m_gage_space->Object();
    const int fullWidth = TruncateToInt(m_gage_space->Width());
    // Multiplying first keeps the precision: 30 of 50 in a gauge 200 wide gives 30 * 200 / 50 =
    // 120. An overfull inventory stops at the full width, and a capacity of 0 gives 0 instead of a
    // division by zero.
    const int width = capacity > 0 ? std::min(used, capacity) * fullWidth / capacity : 0;
    gauge.Child("sprite_공간_게이지")->Get<Sprite>()->SetWidth(static_cast<float>(width));
    gauge.Child("label_공간_수치")->Get<Label>()->SetText(fmt::format("{}/{}", used, capacity));
}

void ScriptPopupInven::ItemDetail(Ref<SceneObject> row) {
    const int* id = m_row_item.RecordOf(row);
    const auto& prices = Net_ST::I().DIC_JSON_PRICE_DB;
    if (!IsReady() || !id || !prices || !prices->Contains(*id)) return;
    const Ref<ScriptPopupInvenDetail> detail = OpenSubPopup(m_ItemDetail)->Get<ScriptPopupInvenDetail>();
    detail->InvenDetail_Init(this, *id, OwnedCount(*id), prices->At(*id));
}

}  // namespace zq
