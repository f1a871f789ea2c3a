#pragma once

#include "game/frame/popups/RowList.h"
#include "game/net/records/Inventory.h"
#include "game/popups/shop/Package.h"
#include "game/popups/shop/StorePopup.h"

namespace zq {

class ItemShop;
class Label;

/// What a package holds and what it saves, with the button that buys it.
class ScriptPopupShopDetail : public StorePopup {
public:
    static void Describe(Schema<ScriptPopupShopDetail>& schema);

    void InvenDetail_Init(Ref<ItemShop> shop, const Package& package, const OrderedMap<int, ItemPrice>& prices);

    void Click_Buy();
    void Click_Link();
    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnClosing() override;
    void ShowPrice();
    void ListContents(const OrderedMap<int, ItemPrice>& prices);

    Ref<Label> m_label_name;
    Ref<Label> m_label_desc;
    Ref<Label> m_label_per;
    Ref<Label> m_label_price_del;
    /// Holds the price tag.
    Ref<SceneObject> m_priceRow;
    /// By item id.
    RowList<int> m_row_item;

    Ref<ItemShop> m_popup_inven;
    Package JSON_PAKAGE_DB;
};

}  // namespace zq
