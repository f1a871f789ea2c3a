#pragma once

#include <optional>

#include "game/frame/popups/RowList.h"
#include "game/net/records/Inventory.h"
#include "game/popups/shop/Item.h"
#include "game/popups/shop/Package.h"
#include "game/popups/shop/StorePopup.h"

namespace zq {

/// What both shops do: list the items of the server's price list, sell them one at a time after a question, and
/// fetch the packages.
class ItemShop : public StorePopup {
public:
    /// A popup's fields; handlers: ShopDetail, ToggleChange, CallBack.
    static void Describe(Schema<ItemShop>& schema);

    /// Asks whether to buy the item of that row.
    void ShopDetail(Ref<SceneObject> row);
    void ToggleChange(Ref<SceneObject> toggle);
    /// Lists the items anew, with what the player owns of each.
    void SetLayout();

    virtual void CallBack(const std::string& type);
    void Event(MSG_TYPE type, MSG_paser& reply) override;

protected:
    using ItemRows = RowList<ItemPrice>;

    virtual std::vector<ItemRows*> ItemLists() = 0;
    /// Null leaves the item out.
    virtual ItemRows* ListFor(const Item& item, const ItemPrice& record) = 0;
    /// Where a bought item flies to, in the world.
    virtual Vec3 FlyTarget() const = 0;
    virtual void SetLayout_pakage() {}

    void RequestPackages();

    /// Absent until it has been asked for.
    std::optional<OrderedMap<std::string, Package>> DIC_JSON_PAKAGE_DB;

private:
    void AddRow(const ItemPrice& record);
    void ReadPackages(MSG_paser& reply);
    void ReadPurchase(MSG_paser& reply);

    // Of the row last asked about, which a new layout may have replaced by the time of the answer.
    int m_buyId = 0;
    Vec3 m_buyPosition{0};
};

}  // namespace zq
