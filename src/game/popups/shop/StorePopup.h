#pragma once

#include <string>
#include <string_view>

#include "game/frame/popups/NetPopup.h"
#include "game/popups/shop/Item.h"

namespace zq {

/// A popup that deals in the server's items, with the requests and boxes that all of those share.
class StorePopup : public NetPopup {
protected:
    /// The price list, and then the inventory.
    void RequestStock();
    /// Reads the reply to either. False, with an error box that answers "ok_인벤실패", unless it says "ok".
    bool StockArrived(MSG_paser& reply);

    /// A yes answers `key` to this popup's "CallBack".
    Ref<SceneObject> AskToBuy(std::string title, std::string_view goodsName, std::string key);
    /// The same, with the item's picture where the question mark stands.
    void AskToBuy(std::string title, const Item& item, std::string key);
    void TellPurchaseFailed(std::string_view verdict);
    void Tell(std::string title, std::string text, std::string key);
};

}  // namespace zq
