/*
 * Looks up items, prices and stock for the shops. An Item holds just a row number, so its texts
 * and icon come from the table at each call, and Price and ShowOffer use them to fill the named
 * parts of a shop row. The last two functions count stock in the inventory and split bundle texts.
 */
#include "game/popups/shop/Item.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr std::string_view kTable = "item";

}  // namespace

std::optional<Item> Item::Find(std::string_view id) {
    const int row = STM::I().Table_FindRow(kTable, TABLE_ITEM_X::ID, id);
    return row < 0 ? std::nullopt : std::optional(Item(row));
}

std::optional<Item> Item::FindOrReport(std::string_view id, std::string_view step) {
    const std::optional<Item> item = Find(id);
    // The doubled braces are printed as single ones; the two plain pairs take the step and the id.
    if (!item) Log::Error("{} 에러 {{서버와 클라간 아이템 테이블 불일치 [id:{}]}}", step, id);
    return item;
}

const std::string& Item::Cell(int column) const {
    return STM::I().Table_Text(kTable, column, m_row);
}

const std::string& Item::Type() const {
    return Cell(TABLE_ITEM_X::TYPE);
}

const std::string& Item::Name() const {
    return Cell(TABLE_ITEM_X::NAME_ID);
}

const std::string& Item::Description() const {
    return Cell(TABLE_ITEM_X::DESCRIPTION_ID);
}

void Item::ShowIcon(Sprite& icon) const {
    icon.SetImage({Cell(TABLE_ITEM_X::ATLAS), Cell(TABLE_ITEM_X::ICON)});
}

void Price::ShowOn(Ref<SceneObject> row) const {
    const Ref<SceneObject> tag = PartOf(row, "Sprite_금액백판");
    // Of turns the enum value into a row number, so the table must begin with gold, gem and heart
    // in that order.
    Item::Of(currency).ShowIcon(*PartOf<Sprite>(tag, "Sprite_아이콘"));
    PartOf<Label>(tag, "Label_금액")->SetText(std::to_string(amount));
}

void ShowOffer(Ref<SceneObject> row, const Item& item, const Price& price) {
    item.ShowIcon(*PartOf<Sprite>(row, "Sprite_아이콘"));
    PartOf<Label>(row, "Label_아이템이름")->SetText(item.Name());
    price.ShowOn(row);
}

int OwnedCount(int itemId) {
    const std::optional<Inventory>& inventory = Net_ST::I().JSON_INVEN_NOW;
    if (!inventory) return 0;
    int count = 0;
    for (const Inventory::Entry& entry : inventory->item_list) {
        // An item can have several entries: counts of 2 and 3 give 5. A sum too large for an int
        // stays at the limit instead of wrapping.
        if (entry.id == itemId) count = SaturatingAdd(count, entry.count);
    }
    return count;
}

std::vector<BundlePiece> BundlePiece::ParseAll(std::string_view bundle) {
    std::vector<BundlePiece> pieces;
    for (const std::string& piece : Split(bundle, ",")) {
        if (Trim(piece).empty()) continue;
        const std::vector<std::string> parts = Split(Trim(piece), ":");
        // The text "101:2, ,203" gives 101 with count 2 and 203 with an empty count, as the blank
        // piece was dropped above.
        pieces.push_back({parts[0], parts.size() > 1 ? parts[1] : ""});
    }
    return pieces;
}

}  // namespace zq
