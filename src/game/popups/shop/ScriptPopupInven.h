#pragma once

#include "game/frame/popups/RowList.h"
#include "game/popups/shop/StorePopup.h"

namespace zq {

class Sprite;

/// What the server keeps for the player, a tile for each place that is taken. A tile opens the item's detail.
class ScriptPopupInven : public StorePopup {
public:
    static void Describe(Schema<ScriptPopupInven>& schema);

    /// From the client's copy of the inventory.
    void SetLayout();
    /// Does nothing for an item that the price list lacks.
    void ItemDetail(Ref<SceneObject> row);

    void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

private:
    void OnOpened() override { RequestStock(); }
    void ShowSpace(int used, int capacity);

    /// By item id.
    RowList<int> m_row_item;
    Ref<Sprite> m_gage_space;
    Ref<SceneObject> m_ItemDetail;
};

}  // namespace zq
