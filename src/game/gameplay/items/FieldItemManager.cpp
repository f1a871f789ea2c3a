/*
 * Runs the pool of item holders: places items by kind, moves them with the board and frees them.
 * The scene's samples arrive through FieldItemSupport::OnStart, which must run before items or
 * star effects are created. Holders that go inactive return to the pool, and GameOver destroys
 * them all.
 */
#include "game/gameplay/items/FieldItemManager.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/FieldItem.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/screens/effects/BoardEffects.h"

namespace zq {

void FieldItemManager::GameOver() {
    DiscardAll(itemHolders);
}

void FieldItemManager::CreateNewHolder(ItemKind kind, int x, int y) {
    const auto index = static_cast<std::size_t>(kind);
    // Checked before a holder is taken, so that none is left active without an item.
    if (!GlobalDefines::IsOpenCell(x, y) || index >= Samples.size() || !Samples[index]) return;
    TakeHolder(itemHolders, holderSample, itemParent, "Item_", x, y, kind == ItemKind::STAR ? 0.75F : 100)
        .Init(kind, Samples[index]);
}

void FieldItemManager::ClearUsedItem() {
    // OnBoard returns a separate list, so switching holders off does not disturb the loop.
    for (ItemHolder* holder : OnBoard(itemHolders)) {
        if (!holder->used) continue;
        BlockManager::Instance()->BlockMapRemove(*holder);
        holder->Object().SetActive(false);
    }
}

void FieldItemManager::WaveItems(int columns, int rows) {
    for (ItemHolder* holder : OnBoard(itemHolders)) holder->MovePos(columns, rows);
}

void FieldItemManager::BreakHorizonLine(int firstRow, int lastRow) {
    for (ItemHolder* holder : OnBoard(itemHolders)) {
        // Both bounds are included: 3 and 4 clear two rows.
        if (holder->mapY >= firstRow && holder->mapY <= lastRow) holder->Object().SetActive(false);
    }
}

Ref<SceneObject> FieldItemManager::CreateStarEffect(Vec3 position, int value, float scale) {
    // The value only decides whether the label appears; its amount is not passed on.
    if (value != 0) SpawnEffect(starLabelSample, itemParent, "StarLabel", position, {10, 10, 0});
    return SpawnEffect(starEffectSample, itemParent, "Stars", position, Vec3(100, 100, 0) * scale);
}

void FieldItemManager::CreateStarEffectDelay(Vec3 position, float scale, float delaySeconds, Vec3 drift) {
    const Ref<StarEffect> effect = CreateStarEffect(position, 0, scale)->Get<StarEffect>();
    effect->delayTime = delaySeconds;
    effect->delayMove = drift;
}

ZQ_BEHAVIOUR(FieldItemSupport);

void FieldItemSupport::Describe(Schema<FieldItemSupport>& schema) {
    schema.Field(ZQ_MEMBER(Samples));
    schema.Field(ZQ_MEMBER(holderSample));
    schema.Field(ZQ_MEMBER(starEffectSample));
    schema.Field(ZQ_MEMBER(starLabelSample));
}

void FieldItemSupport::OnStart() {
    // Set before the assignment below, which copies it along with the samples.
    itemParent = Object();
    // The cast limits the copy to the lent objects and leaves itemHolders alone.
    static_cast<FieldItemObjects&>(*FieldItemManager::Instance()) = *this;
    inited = true;
}

}  // namespace zq
