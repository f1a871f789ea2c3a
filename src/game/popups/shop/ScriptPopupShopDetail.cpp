/*
 * Shows a package's price, saving and contents, and buys it. InvenDetail_Init must run first,
 * since buying and the link use the package stored there. Click_Buy asks, CallBack sends the
 * purchase once the player agrees, and Event reads the answer. After a success the popup stays
 * until the player has answered the box that reports it.
 */
#include "game/popups/shop/ScriptPopupShopDetail.h"

#include <set>

#include "base/Log.h"
#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/popups/shop/ItemShop.h"

namespace zq {
namespace {

constexpr const char* kBuy = "ok_패키지구매";
constexpr const char* kBought = "ok_구매성공";

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupShopDetail);

void ScriptPopupShopDetail::Describe(Schema<ScriptPopupShopDetail>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_label_name));
    schema.Field(ZQ_MEMBER(m_label_desc));
    schema.Field(ZQ_MEMBER(m_label_per));
    schema.Field(ZQ_MEMBER(m_label_price_del));
    schema.Field(ZQ_MEMBER(m_priceRow));
    schema.Field(ZQ_MEMBER(m_row_item));
    schema.Handler(ZQ_MEMBER(Click_Buy));
    schema.Handler(ZQ_MEMBER(Click_Link));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void ScriptPopupShopDetail::InvenDetail_Init(Ref<ItemShop> shop, const Package& package,
                                             const OrderedMap<int, ItemPrice>& prices) {
    m_popup_inven = shop;
    // Kept as a copy, because the caller's record belongs to a row that a new layout of the shop
    // may remove.
    JSON_PAKAGE_DB = package;
    m_label_name->SetText(package.name);
    m_label_desc->SetText(package.desc);
    m_label_per->SetText(std::to_string(package.cost_per) + "%");
    ShowPrice();
    ListContents(prices);
}

void ScriptPopupShopDetail::ShowPrice() {
    // Throws for a package without a price; the shop gives such a package no row.
    const Price price = Price::Of(JSON_PAKAGE_DB).value();
    price.ShowOn(m_priceRow);
    const int discount = JSON_PAKAGE_DB.cost_per;
    const bool isSound = discount >= 1 && discount <= 99;
    // Works back to the price before the discount: 700 at 30 percent gives 700 * 100 / 70 = 1000,
    // with fractions dropped. A discount of 100 would divide by zero, so outside 1 to 99 the label
    // stays empty.
    m_label_price_del->SetText(isSound ? fmt::format("[s]{}", std::int64_t{price.amount} * 100 / (100 - discount))
                                       : "");
}

void ScriptPopupShopDetail::ListContents(const OrderedMap<int, ItemPrice>& prices) {
    std::set<int> listed;
    for (const BundlePiece& piece : BundlePiece::ParseAll(JSON_PAKAGE_DB.data)) {
        const std::optional<Item> item = Item::FindOrReport(piece.id);
        const ItemPrice* record = item ? prices.Find(ParseInt(piece.id)) : nullptr;
        const std::optional<Price> price = record ? Price::Of(*record) : std::nullopt;
        // Skips a piece without a known item, price record or price, and a repeated id:
        // "101:2,101:3" gives one row, with x2.
        if (!price || !listed.insert(record->uid).second) continue;

        const Ref<SceneObject> row = m_row_item.Add(item->Name(), record->uid);
        ShowOffer(row, *item, *price);
        PartOf<Label>(row, "Label_개수")->SetText("x" + piece.count);
        PartOf(row, "Button_낱개구입")->SetActive(record->is_buy);
    }
}

void ScriptPopupShopDetail::Click_Link() {
    device::Links::Open(JSON_PAKAGE_DB.info_url);
}

void ScriptPopupShopDetail::Click_Buy() {
    AskToBuy("패키지 상품 구매", JSON_PAKAGE_DB.name, kBuy);
}

void ScriptPopupShopDetail::CallBack(const std::string& type) {
    const AnswerKey key = AnswerKey::Receive(type);
    if (key == kBuy) Net_ST::I().Call_PakageBuy(this, JSON_PAKAGE_DB.pid);
    if (key == kBought) Close();
}

void ScriptPopupShopDetail::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::PAKAGE_BUY) return NetPopup::Event(type, reply);
    BecomeReady();
    // An unexpected first word is only logged, and the next one still decides the outcome.
    if (reply.NextToken() != "buy") Log::Error("패키지 구매 응답 오류 :{}", reply.Text());
    const std::string outcome = reply.NextToken();
    if (outcome == "fail") TellPurchaseFailed(outcome);
    if (outcome != "ok") return;
    Tell("아이템 구매 완료", "패키지 상품을 구매하였습니다.", kBought);
    // Reads on after the two words taken above, and must precede SetLayout, which shows how many
    // of each item the player owns.
    Net_ST::I().Inven_DataUpdate(reply);
    m_popup_inven->SetLayout();
}

void ScriptPopupShopDetail::OnClosing() {
    Log::Info("상점상세 닫기 요청");
}

}  // namespace zq
