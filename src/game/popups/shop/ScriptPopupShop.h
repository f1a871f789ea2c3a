#pragma once

#include "game/popups/shop/ItemShop.h"

namespace zq {

class Picture;

/// The shop with three lists: minerals, other items, and packages, which are fetched when their tab is first chosen.
class ScriptPopupShop : public ItemShop {
public:
    static void Describe(Schema<ScriptPopupShop>& schema);

    /// Without one, a bought item flies to the middle of the screen.
    void Link_fly_target(Ref<SceneObject> target) { m_Target_gameobject = target; }
    void ShopDetail_Pakage(Ref<SceneObject> row);

private:
    void OnOpened() override { RequestStock(); }
    std::vector<ItemRows*> ItemLists() override { return {&m_shop_0_row_item, &m_shop_1_row_item}; }
    ItemRows* ListFor(const Item& item, const ItemPrice& record) override;
    Vec3 FlyTarget() const override;
    void SetLayout_pakage() override;
    void AddPackageRow(const Package& package, const Price& price);
    static Routine ImageLoad(Ref<Picture> picture, std::string address);

    ItemRows m_shop_0_row_item;
    ItemRows m_shop_1_row_item;
    RowList<Package> m_shop_2_row_item;
    Ref<SceneObject> m_ShopDetail_Pakage;
    Ref<SceneObject> m_Target_gameobject;
};

}  // namespace zq
