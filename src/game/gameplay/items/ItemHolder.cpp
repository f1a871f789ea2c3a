/*
 * Refills a pooled holder with a new item and resets its state.
 */
#include "game/gameplay/items/ItemHolder.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/FieldItem.h"

namespace zq {

ZQ_BEHAVIOUR(ItemHolder);

void ItemHolder::Describe(Schema<ItemHolder>& schema) {
    schema.Inherit<MapHolder>();
}

void ItemHolder::Init(ItemKind itemKind, const Ref<FieldItem>& sample) {
    // A reused holder still carries the item of its last use.
    if (Item) Discard(Item->Object());
    Item = InstantiateWith(sample, Object());
    Item->Object().SetName("Item_" + std::to_string(id));
    Item->holder = this;
    holderKind = GlobalDefines::g_HolderKind::ITEM;
    kind = itemKind;
    // Left set from an earlier use, this would make ClearUsedItem remove the new item.
    used = false;
}

}  // namespace zq
