#pragma once

#include "game/gameplay/board/MapHolder.h"

namespace zq {

class FieldItem;

/// The cell of a field item.
class ItemHolder final : public MapHolder {
public:
    static void Describe(Schema<ItemHolder>& schema);

    /// Fills the cell that it stands in with a copy of the sample.
    void Init(ItemKind itemKind, const Ref<FieldItem>& sample);

    Ref<FieldItem> Item;
    ItemKind kind = ItemKind::NONE;
    /// It has acted in this turn, and goes at the turn's end.
    bool used = false;

private:
    void OverTrigger() override { Object().SetActive(false); }
};

}  // namespace zq
