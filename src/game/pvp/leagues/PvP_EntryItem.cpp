/*
 * Shows one league and handles its button, which either enters the league or offers it for sale.
 * Clicks and message box answers arrive by name through the handlers registered in `Describe`, and
 * `CallBack` sorts the answers by their key. A purchase goes from the question through `CallBack`
 * to `Pay`, which unlocks the item and rebinds its button. Entering stores the terms in the duel's
 * support object before the search starts, and too small a balance leads to the shop in both
 * cases.
 */
#include "game/pvp/leagues/PvP_EntryItem.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_SystemUI.h"
#include "game/pvp/leagues/PvP_EntryContainer.h"
#include "game/pvp/leagues/ScriptPopupPVP.h"

namespace zq {
namespace {

// Must match the name under which `CallBack` is registered, since the message boxes find it by
// this text.
constexpr const char* kAnswer = "CallBack";
// These keys travel out with a message box and come back to `CallBack`, which compares the text.
// Both ends have to use the same constant.
constexpr const char* kBuyFourth = "구매 성공_1";
constexpr const char* kBuyFifth = "구매 성공_2";
constexpr const char* kGoToShop = "상점이동";
constexpr const char* kNoticeTitle = "알림";

constexpr Color kUnaffordable{0.5F, 0.5F, 0.5F, 1};

/// Grouped as the player's language writes it; nothing for 0.
std::string Grouped(int amount) {
    return amount == 0 ? "" : STM::I().GroupDigits(amount);
}

}  // namespace

ZQ_BEHAVIOUR(PvP_EntryItem);

void PvP_EntryItem::Describe(Schema<PvP_EntryItem>& schema) {
    schema.Field(ZQ_MEMBER(popupTransform));
    schema.Field(ZQ_MEMBER(rewardLabel));
    schema.Field(ZQ_MEMBER(priceLabel));
    schema.Field(ZQ_MEMBER(onlineUsercount));
    schema.Field(ZQ_MEMBER(OpenConditionLabel));
    schema.Field(ZQ_MEMBER(lockObject));
    schema.Field(ZQ_MEMBER(m_entryObject));
    schema.Field(ZQ_MEMBER(m_frames));
    schema.Handler(ZQ_MEMBER(PricePaymentRequest1));
    schema.Handler(ZQ_MEMBER(PricePaymentRequest2));
    schema.Handler(ZQ_MEMBER(OpenShopPopup));
    schema.Handler(ZQ_MEMBER(SetBettingPrice));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void PvP_EntryItem::Init(int id, int entryPrice, int victoryReward, std::function<void()> action, int onlineUser,
                         bool openState) {
    entryId = id;
    price = entryPrice;
    reward = victoryReward;
    closeAction = std::move(action);

    onlineUsercount->SetText(std::to_string(onlineUser));
    priceLabel->SetText(Grouped(price));
    // Only a hint at the time of filling; `SetBettingPrice` compares the balance again on the
    // click.
    priceLabel->SetTint(Net_ST::I().INVEN_GEM < price ? kUnaffordable : kWhite);
    rewardLabel->SetText(Grouped(reward));
    ShowCondition();
    UpdateItem(openState);
}

void PvP_EntryItem::ShowCondition() const {
    // These stay as they are whatever thresholds the server sets.
    STM& texts = STM::I();
    switch (entryId) {
        case 2: return OpenConditionLabel->SetText(texts.Trans("스테이지") + " [FDA942FF]15");
        case 3: return OpenConditionLabel->SetText(texts.Trans("스테이지") + " [FDA942FF]50");
        // Label text only. What a purchase costs is read from the duel's support object when it is
        // paid.
        case 4: return OpenConditionLabel->SetText(texts.Trans("500"));
        case 5: return OpenConditionLabel->SetText(texts.GroupDigits(1000));
        default: return;
    }
}

void PvP_EntryItem::UpdateItem(bool openState) {
    opened = openState;
    lockObject->SetActive(!opened);
    m_entryObject->SetActive(opened);
    for (const Ref<Sprite>& frame : m_frames) frame->SetGrey(!opened);

    HandlerList& click = Get<Control>()->onClick;
    // Runs again after a purchase, so the old binding has to go, or one click would both enter the
    // league and offer it for sale.
    click.Clear();
    const bool isForSale = !opened && entryId >= 4;
    // A locked league 2 or 3 is not for sale and also gets `SetBettingPrice`, which turns the
    // click away because `opened` is false.
    click.Add({this, !isForSale ? "SetBettingPrice" : entryId == 4 ? "PricePaymentRequest1" : "PricePaymentRequest2"});
}

void PvP_EntryItem::SetBettingPrice() {
    if (!opened) return Log::Info("Not Opened price");
    // A balance equal to the price is enough. This is only a check, and nothing is deducted here.
    if (Net_ST::I().INVEN_GEM < price) {
        Log::Info("Not enough gem");
        return OfferShop();
    }

    PVP_SystemSupport& support = Duel::Support();
    // The league, bet and reward are all in place before the search begins.
    support.currentLeagueID = entryId;
    support.BettingMoney = price;
    support.victoryReward = reward;
    support.SystemUI->Object().SetActive(true);
    support.SystemUI->PVP_MatchingStart();
    // Calling an empty `std::function` throws, so an item without an action must skip this.
    if (closeAction) closeAction();
}

void PvP_EntryItem::PricePaymentRequest1() {
    PopupPuchase(kBuyFourth);
}

void PvP_EntryItem::PricePaymentRequest2() {
    PopupPuchase(kBuyFifth);
}

void PvP_EntryItem::PopupPuchase(std::string okKey) {
    STM::I().PopupYesNo(this, popupTransform, kNoticeTitle, "새로운 리그를 구매 하시겠습니까?", kAnswer,
                        std::move(okKey));
}

void PvP_EntryItem::ItemPaymentSuccess1() {
    // The flag is passed by reference, so `Pay` marks the league as bought on the player itself.
    Pay(Duel::Support().PurchaseBase_1, PlayerManager::Instance()->bettingPurchase_1, "betting_purchase_1");
}

void PvP_EntryItem::ItemPaymentSuccess2() {
    Pay(Duel::Support().PurchaseBase_2, PlayerManager::Instance()->bettingPurchase_2, "betting_purchase_2");
}

void PvP_EntryItem::ItemPaymentcancel() {
    STM::I().PopupOk(this, popupTransform, kNoticeTitle, "실패");
}

void PvP_EntryItem::Pay(int cost, bool& isBought, const std::string& key) {
    // A reference to the balance, so the assignment below changes it directly. With 1200 and a
    // cost of 500, 700 remain.
    int& stars = Net_ST::I().INVEN_GEM;
    if (stars < cost) return OfferShop();
    stars = TruncateToInt(static_cast<double>(stars) - cost);
    isBought = true;
    // The new balance and the bought league go into one save, after both have changed in memory.
    Start(Net_ST::I().OFF_Save({{"gem", std::to_string(stars)}, {key, "true"}}));
    STM::I().PopupOk(this, popupTransform, kNoticeTitle, "성공");
    // Unlocks the item on the spot and turns its button from buying to entering.
    UpdateItem(true);
}

void PvP_EntryItem::OfferShop() {
    // Kept so that `CallBack` can remove the offer when the player accepts it.
    willDestroyObject =
        STM::I().PopupGotoShop(this, popupTransform, "코인 부족", "상점으로 이동하시겠습니까?", kAnswer, kGoToShop);
}

void PvP_EntryItem::OpenShopPopup() const {
    // The item must lie below a container in the scene, since neither the container nor its popup
    // is checked.
    Object().GetAbove<PvP_EntryContainer>()->parentObjectScript->OpenShopPopup();
}

void PvP_EntryItem::CallBack(const std::string& type) {
    Log::Info("CallBack: {}", type);
    const AnswerKey key = AnswerKey::Receive(type);
    if (key == kBuyFourth) ItemPaymentSuccess1();
    if (key == kBuyFifth) ItemPaymentSuccess2();
    if (key == "구매 실패") ItemPaymentcancel();
    if (key == kGoToShop) {
        // The offer is removed before the shop opens, so it does not stay behind it.
        if (willDestroyObject) willDestroyObject->Destroy();
        OpenShopPopup();
    }
}

}  // namespace zq
