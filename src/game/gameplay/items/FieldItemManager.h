#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

class FieldItem;
class ItemHolder;

/// What a game scene lends to `FieldItemManager`, which outlives it.
struct FieldItemObjects {
    /// By kind; absent for a kind that has no item.
    std::vector<Ref<FieldItem>> Samples;
    Ref<ItemHolder> holderSample;
    Ref<SceneObject> starEffectSample;
    Ref<SceneObject> starLabelSample;
    Ref<SceneObject> itemParent;
};

/// Places the field items, and takes the used ones away.
class FieldItemManager final : public Singleton<FieldItemManager>, public FieldItemObjects {
public:
    void GameStart() { itemHolders.clear(); }
    void GameOver();

    /// A cell outside the board, or a kind that has no item, makes nothing.
    void CreateNewHolder(ItemKind kind, int x, int y);
    void ClearUsedItem();
    void WaveItems(int columns, int rows);
    void BreakHorizonLine(int firstRow, int lastRow);

    /// A value other than 0 adds the label.
    Ref<SceneObject> CreateStarEffect(Vec3 position, int value, float scale);
    void CreateStarEffectDelay(Vec3 position, float scale, float delaySeconds, Vec3 drift);

    std::vector<Ref<ItemHolder>> itemHolders;
};

/// Lends the scene's templates to `FieldItemManager`. Its own object is the items' parent.
class FieldItemSupport final : public Behaviour, public FieldItemObjects {
public:
    static void Describe(Schema<FieldItemSupport>& schema);

    bool inited = false;

private:
    void OnStart() override;
};

}  // namespace zq
