/*
 * Sells and applies one item per slot. A press runs through a fixed order: check that the item can
 * be used, take one from stock or pay stars, apply the effect, record the use, save, and close the
 * panel. `kind` drives it all, through the switches that pick the condition, the effect and the
 * player's fields. Display is separate: `OnFrame` reads stock and price afresh, so a press need
 * not update the labels.
 */
#include "game/screens/items/ItemSlot.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"
#include "game/screens/hud/PopupClose.h"
#include "game/screens/items/ItemUseUI.h"

namespace zq {

ZQ_BEHAVIOUR(ItemSlot);

void ItemSlot::Describe(Schema<ItemSlot>& schema) {
    schema.Choice(ZQ_MEMBER(kind), {"NONE", "FIVE", "DOUBLE", "ROLLUP", "ALL"});
    schema.Field(ZQ_MEMBER(close));
    schema.Field(ZQ_MEMBER(UImama));
    schema.Field(ZQ_MEMBER(PriceLabel));
    schema.Field(ZQ_MEMBER(coinImage));
    schema.Field(ZQ_MEMBER(countLabel));
    schema.Field(ZQ_MEMBER(m_needUsedObj));
    schema.Field(ZQ_MEMBER(m_usedObj));
    schema.Field(ZQ_MEMBER(m_defaultObj));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void ItemSlot::OnEnable() {
    ShowUsed(false);
    // The saved text overrides the flag in memory; a text that does not parse counts as unused.
    if (bool* used = UsedFlag()) *used = TryParseBool(Net_ST::I().LOADTEXT(UsedKey())).value_or(false);
    OnFrame();
}

void ItemSlot::OnFrame() {
    const int count = Count();
    countLabel->SetText("x " + std::to_string(count));
    // Either the count or the coin with its price is visible, never both.
    countLabel->Object().SetActive(count > 0);
    coinImage->SetActive(count <= 0);
    PriceLabel->Object().SetActive(count <= 0);
    ItemUseUI::ShowPrice(*PriceLabel, KindNumber());
}

void ItemSlot::DoYourJob() {
    if (!IsUsable()) return;
    // Remembered before spending: after the last one is taken `Count()` is 0, yet the stock must
    // still be saved below.
    const bool isOwned = Count() > 0;
    if (isOwned) {
        // A count above 0 implies that `Stock()` is not null.
        --*Stock();
    } else if (!PayStars()) {
        // Leaves before the effect and the records, so a failed payment changes neither.
        return;
    }
    Apply();

    if (bool* used = UsedFlag()) *used = true;
    Net_ST::I().SAVETEXT(UsedKey(), "true");
    PlayerManager::Instance()->UseItem(KindNumber() - 1);
    DataManager::Instance()->Save_playerData(RunningGame::Mode());
    if (isOwned) PlayerManager::Instance()->SaveInvenItem();
    ShowUsed(true);
    // Comes last, when the use is already saved, and may return the game from `POPUP` to `WAIT`.
    if (close) close->DoYourJob();
}

bool ItemSlot::IsUsable() const {
    // In `OVER` the board is still moving on from the last item, and a second tap would pay for nothing.
    if (!BlockManager::Instance()->itemAvaliable || RunningGame::State() == TurnState::OVER) return false;
    switch (kind) {
        // Refused when the board reports that the blocks are all at 1 already.
        case Kind::FIVE: return !BlockManager::Instance()->AllBlockHpCheckAs1();
        // `Apply` sets this mark for the current mode, so a second doubling is refused while it
        // stands.
        case Kind::DOUBLE: return !BallManager::Instance()->GetMultiplyUsed(RunningGame::Mode());
        case Kind::ROLLUP: return RunningGame::Mode() != GameMode::PVP;
        default: return true;
    }
}

bool ItemSlot::PayStars() {
    const int price = PlayerManager::Instance()->GetItemPrice(KindNumber());
    // A balance equal to the price is enough.
    if (Net_ST::I().INVEN_GEM >= price) {
        PlayerManager::Instance()->AddStar(-price);
        return true;
    }
    // In a duel, too few stars simply end the attempt, with no popup and no change of turn state.
    if (RunningGame::Mode() != GameMode::PVP) {
        UImama->PopPa->PoorPopup();
        RunningGame::SetState(TurnState::POPUP);
    }
    return false;
}

void ItemSlot::Apply() {
    BlockManager& board = *BlockManager::Instance();
    switch (kind) {
        case Kind::FIVE:
            // `FIVE` and `ALL` share this call and differ only in the amount, 0.5 against 1.
            board.BreakBlockAll(0.5F);
            // This key is written in addition to the slot's own `UsedKey`, which `DoYourJob` saves
            // for every kind.
            return Net_ST::I().SAVETEXT(GlobalDefines::g_ItemHalfSaveTarget, "true");
        case Kind::DOUBLE:
            BallManager::Instance()->ApplyDoubleBalls();
            BallManager::Instance()->SetMultiplyUsed(RunningGame::Mode(), true);
            return Net_ST::I().SAVETEXT(GlobalDefines::g_ItemDoubleSaveTarget, "true");
        case Kind::ROLLUP: return board.UndoAction();
        case Kind::ALL: return board.BreakBlockAll(1);
        default: return;
    }
}

void ItemSlot::ShowUsed(bool isUsed) {
    // Slots without this pair of objects stop here, so their references may stay unset.
    if (!m_needUsedObj) return;
    m_usedObj->SetActive(isUsed);
    m_defaultObj->SetActive(!isUsed);
}

std::string ItemSlot::UsedKey() const {
    // Kind number 2, for instance, gives "itemId2Used". Saved texts are found by this name, so
    // renumbering the kinds would mix them up.
    return "itemId" + std::to_string(KindNumber()) + "Used";
}

// Points into the player's own data so that the caller can count it down in place. Kinds without a
// stock have a count of 0 and are therefore paid for in stars.
int* ItemSlot::Stock() const {
    PlayerManager& player = *PlayerManager::Instance();
    switch (kind) {
        case Kind::FIVE: return &player.itemCount_hpHalf;
        case Kind::DOUBLE: return &player.itemCount_doubleBall;
        default: return nullptr;
    }
}

bool* ItemSlot::UsedFlag() const {
    PlayerManager& player = *PlayerManager::Instance();
    switch (kind) {
        case Kind::FIVE: return &player.SkillHpHalf_Used;
        case Kind::DOUBLE: return &player.SkillDouble_Used;
        case Kind::ROLLUP: return &player.SkillUndo_Used;
        default: return nullptr;
    }
}

int ItemSlot::Count() const {
    const int* stock = Stock();
    return stock ? *stock : 0;
}

}  // namespace zq
