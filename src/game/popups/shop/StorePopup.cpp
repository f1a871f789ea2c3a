/*
 * Shared groundwork for popups that sell items: it sends the two stock requests, tests the status
 * word of a reply and builds the question and message boxes. Each box gets this popup's object,
 * the method name "CallBack" and a key, so the popup that receives the answer tells one box from
 * another by the key.
 */
#include "game/popups/shop/StorePopup.h"

#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/net/Net_ST.h"

namespace zq {

void StorePopup::RequestStock() {
    Net_ST::I().Call_InvenDB(this);
    Net_ST::I().Call_InvenNow(this);
}

bool StorePopup::StockArrived(MSG_paser& reply) {
    // This consumes the status token, so after a true result the caller reads on from the token
    // behind it.
    if (reply.NextToken() == "ok") return true;
    Tell("인벤 정보 오류", "인벤토리 정보 수신을 \r\n 실패했습니다.", "ok_인벤실패");
    return false;
}

Ref<SceneObject> StorePopup::AskToBuy(std::string title, std::string_view goodsName, std::string key) {
    const std::string question = STM::I().Trans(goodsName) + STM::I().Trans(" 상품을\n구매 하시겠습니까?");
    return STM::I().PopupYesNo(this, Object(), std::move(title), question, "CallBack", std::move(key));
}

void StorePopup::AskToBuy(std::string title, const Item& item, std::string key) {
    // The other overload builds the whole box, and just its parts are switched afterwards, so both
    // kinds of question share their wording and their key.
    const Ref<SceneObject> box = AskToBuy(std::move(title), item.Name(), std::move(key));
    PartOf(box, "Question")->SetActive(false);
    const Ref<SceneObject> goods = PartOf(box, "Goods");
    goods->SetActive(true);
    item.ShowIcon(*PartOf<Sprite>(goods, "Picture"));
}

void StorePopup::TellPurchaseFailed(std::string_view verdict) {
    // The server's word leads, and the sentence after it is translated on its own.
    Tell("아이템 구입 실패", std::string(verdict) + STM::I().Trans("로 아이템 구입을 \r\n 실패했습니다."),
         "ok_구입실패");
}

void StorePopup::Tell(std::string title, std::string text, std::string key) {
    STM::I().PopupOk(this, Object(), std::move(title), std::move(text), "CallBack", std::move(key));
}

}  // namespace zq
