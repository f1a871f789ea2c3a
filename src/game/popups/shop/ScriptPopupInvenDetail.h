#pragma once

#include "game/net/records/Inventory.h"
#include "game/popups/shop/StorePopup.h"

namespace zq {

class Label;
class ProgressBar;
class ScriptPopupInven;
class Sprite;

/// One item of the inventory. The sell button first unfolds the choice of how many, and then sells them.
class ScriptPopupInvenDetail : public StorePopup {
public:
    static void Describe(Schema<ScriptPopupInvenDetail>& schema);

    void InvenDetail_Init(Ref<ScriptPopupInven> inventory, int itemId, int itemMax, const ItemPrice& price);

    void Click_Left() { Nudge(-1); }
    void Click_Right() { Nudge(1); }
    void Change_SellCount();
    void Click_Use() {}
    void Click_Sell();

    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void ShowSellControl(bool isShown);
    void Nudge(float pieces);

    Ref<Label> m_label_name;
    Ref<Label> m_label_desc;
    Ref<Label> m_label_count;
    Ref<Sprite> m_sprite_icon;
    Ref<Label> m_label_sell_count;
    Ref<SceneObject> m_sell_gem;
    Ref<SceneObject> m_sell_gold;
    Ref<SceneObject> m_sell_heart;
    /// The frame, whose height in the template includes that of the sell control.
    Ref<Widget> m_group_base;
    Ref<Widget> m_group_control;
    Ref<ProgressBar> m_control_slider;
    Ref<SceneObject> m_button_use;
    Ref<SceneObject> m_button_sell;

    Ref<ScriptPopupInven> m_popup_inven;
    int m_item_id = 0;
    int m_item_max = 1;
    int m_sell_count = 1;
    ItemPrice JSON_ITEM_PRICE;
    /// Not told by the state, which any report of the socket makes ready again.
    bool m_isSaleUnanswered = false;
};

}  // namespace zq
