/*
 * Polls INVEN_GEM each frame, writes it into the balance label where one is set, and then redraws
 * the prices, so a change in the balance needs no notice to this panel. A label's place in the
 * list is the kind whose price it shows.
 */
#include "game/screens/items/ItemUseUI.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"

namespace zq {
namespace {

constexpr Color kUnaffordable{0.72F, 0.72F, 0.76F, 1};
constexpr float kBalanceLeft = -22;
constexpr float kBalanceDigitWidth = 14;

}  // namespace

ZQ_BEHAVIOUR(ItemUseUI);

void ItemUseUI::Describe(Schema<ItemUseUI>& schema) {
    schema.Field(ZQ_MEMBER(nowStar));
    schema.Field(ZQ_MEMBER(Prices));
    schema.Field(ZQ_MEMBER(PopPa));
}

void ItemUseUI::ShowPrice(Label& label, int kind) {
    const int price = PlayerManager::Instance()->GetItemPrice(kind);
    label.SetText(std::to_string(price));
    // A balance equal to the price still counts as enough, so the label stays white.
    label.SetTint(Net_ST::I().INVEN_GEM < price ? kUnaffordable : kWhite);
}

void ItemUseUI::UIRefresh() {
    for (int kind = 0; const Ref<Label>& label : Prices) ShowPrice(*label, kind++);
}

void ItemUseUI::OnFrame() {
    if (nowStar) {
        const int balance = Net_ST::I().INVEN_GEM;
        nowStar->SetText(std::to_string(balance));
        // The label moves right as it grows: 250 has three digits, so x is -22 + 14 * 3 = 20. A
        // balance of 0 counts as no digits and leaves x at -22.
        const float digits = balance > 0 ? static_cast<float>(nowStar->Text().size()) : 0;
        SceneObject& label = nowStar->Object();
        label.SetLocalPosition({kBalanceLeft + kBalanceDigitWidth * digits, label.LocalPosition().y, 0});
    }
    UIRefresh();
}

}  // namespace zq
