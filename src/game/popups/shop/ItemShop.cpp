/*
 * Drives the item shop from server replies: Event routes each one, and a current stock reply or a
 * finished purchase rebuilds the rows from the price table. Buying spans three methods: ShopDetail
 * remembers the item and asks, CallBack sends the request, and ReadPurchase handles the reply.
 * Packages are fetched apart, when their tab is first turned on.
 */
#include "game/popups/shop/ItemShop.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr const char* kBuy = "ok_아이템구입";

}  // namespace

void ItemShop::Describe(Schema<ItemShop>& schema) {
    schema.Inherit<Popup>();
    schema.Handler(ZQ_MEMBER(ShopDetail));
    schema.Handler(ZQ_MEMBER(ToggleChange));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ItemShop::Event(MSG_TYPE type, MSG_paser& reply) {
    switch (type) {
        case MSG_TYPE::PAKAGE_DB: ReadPackages(reply); break;
        case MSG_TYPE::PAKAGE_BUY: break;
        case MSG_TYPE::INVEN_DB: StockArrived(reply); break;
        case MSG_TYPE::INVEN_NOW:
            if (StockArrived(reply)) SetLayout();
            break;
        case MSG_TYPE::INVEN_BUY: ReadPurchase(reply); break;
        // Leaves without the BecomeReady below, unlike the replies handled above.
        default: return ShowServerError(type, reply);
    }
    BecomeReady();
}

void ItemShop::SetLayout() {
    for (ItemRows* rows : ItemLists()) rows->Clear();
    // The lists are cleared first, so without a price table they stay empty.
    if (!Net_ST::I().DIC_JSON_PRICE_DB) return;
    for (const auto& [id, record] : *Net_ST::I().DIC_JSON_PRICE_DB) AddRow(record);
}

void ItemShop::AddRow(const ItemPrice& record) {
    const std::optional<Price> price = Price::Of(record);
    if (!price) return;
    const std::optional<Item> item = Item::FindOrReport(std::to_string(record.uid));
    ItemRows* rows = item ? ListFor(*item, record) : nullptr;
    if (!rows) return;

    const Ref<SceneObject> row = rows->Add(item->Name(), record);
    ShowOffer(row, *item, *price);
    const int owned = OwnedCount(record.uid);
    PartOf(row, "Sprite_보유백판")->SetActive(owned > 0);
    PartOf<Label>(row, "Label_개수")->SetText(std::to_string(owned));
}

void ItemShop::ShopDetail(Ref<SceneObject> row) {
    if (!IsReady()) return;
    for (ItemRows* rows : ItemLists()) {
        const ItemPrice* record = rows->RecordOf(row);
        if (!record) continue;
        m_buyId = record->uid;
        m_buyPosition = row->WorldPosition();
        // Calling value() relies on AddRow, which makes rows just for ids that Find knows.
        AskToBuy("상품 구매", Item::Find(std::to_string(m_buyId)).value(), kBuy);
    }
}

void ItemShop::CallBack(const std::string& type) {
    // For item 101 this asks for "101:1", one piece.
    if (AnswerKey::Receive(type) == kBuy) Net_ST::I().Call_InvenBuy(this, fmt::format("{}:1", m_buyId));
}

void ItemShop::ReadPurchase(MSG_paser& reply) {
    if (const std::string verdict = reply.NextToken(); verdict != "ok") return TellPurchaseFailed(verdict);
    // SetLayout clears the tapped row, so the flight starts from the position saved at the tap.
    STM::I().FlyItem(this, m_buyPosition, FlyTarget(), std::to_string(m_buyId), {});
    SetLayout();
}

void ItemShop::ToggleChange(Ref<SceneObject> toggle) {
    if (toggle->Name() == "Tab 2" && toggle->Get<Toggle>()->IsOn() && !DIC_JSON_PAKAGE_DB) RequestPackages();
}

void ItemShop::RequestPackages() {
    // An empty list stands for a request already sent, so turning the tab on again before the
    // reply sends no second one.
    DIC_JSON_PAKAGE_DB.emplace();
    Net_ST::I().Call_PakageDB(this);
}

void ItemShop::ReadPackages(MSG_paser& reply) {
    if (reply.NextToken() != "db") {
        return Tell("패키지상품 정보 오류", "패키지 정보 수신을 \r\n 실패했습니다.", "ok_패키지실패");
    }
    // A failure to parse or lay out the packages is logged here, so Event still goes on to
    // BecomeReady.
    try {
        DIC_JSON_PAKAGE_DB = Package::ParseList(reply.NextToken());
        SetLayout_pakage();
    } catch (const std::exception& failure) {
        Log::Error("SetLayout 에러:{}", failure.what());
    }
}

}  // namespace zq
