#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class PopupParent;

/// The panel that holds the item slots. It may also show the balance and a list of prices.
class ItemUseUI : public Behaviour {
public:
    static void Describe(Schema<ItemUseUI>& schema);

    /// Grey while the player cannot afford it.
    static void ShowPrice(Label& label, int kind);
    void UIRefresh();

    Ref<PopupParent> PopPa;

private:
    void OnFrame() override;

    Ref<Label> nowStar;
    /// By kind; the first shows the base price.
    std::vector<Ref<Label>> Prices;
};

}  // namespace zq
