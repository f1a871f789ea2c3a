/*
 * Builds the ball tab once and refreshes it as a whole. OnStart loads the tables and images, makes
 * a slot for each table row and calls ResetState, which a slot calls again after a purchase. Each
 * slot keeps its table row as id, and that leads from the slot to the right preview.
 */
#include "game/popups/shop/BallUI.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/Schema.h"
#include "engine/ui/layout/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/HackBlocker.h"
#include "game/player/PlayerManager.h"
#include "game/popups/shop/BallSlot.h"
#include "game/popups/shop/ScriptPopupShopLite.h"

namespace zq {

ZQ_BEHAVIOUR(BallUI);

void BallUI::Describe(Schema<BallUI>& schema) {
    schema.Field(ZQ_MEMBER(m_selectedBallImage));
    schema.Field(ZQ_MEMBER(m_selectedBallName));
    schema.Field(ZQ_MEMBER(m_selectedBallSize));
    schema.Field(ZQ_MEMBER(m_selectedBallSkill));
    schema.Field(ZQ_MEMBER(m_selectedBallDesc));
    schema.Field(ZQ_MEMBER(invenBallCountLabel));
    schema.Field(ZQ_MEMBER(UImama));
    schema.Field(ZQ_MEMBER(slotSample));
    schema.Field(ZQ_MEMBER(slotGrid));
    schema.Handler(ZQ_MEMBER(SlotPreview));
}

void BallUI::OnStart() {
    HackBlocker& check = *Get<HackBlocker>();
    check.popupTransform = UImama->Object();
    check.CheckBallFileHash();
    // MakeSlots reads the ball table and ResetState the ball images, so both loads come first.
    DataManager::Instance()->Table_Load();
    PlayerManager::Instance()->BallResourceInit();
    MakeSlots();
    ResetState();
}

void BallUI::MakeSlots() {
    const std::vector<TableData_Ball>& table = BallDataManager::Instance()->data;
    std::vector<int> kinds(table.size());
    std::iota(kinds.begin(), kinds.end(), 0);
    // Sorts row numbers, not rows: shopNum values 3, 1, 2 give the order 1, 2, 0. Rows with equal
    // numbers keep their table order.
    std::ranges::stable_sort(kinds, {}, [&](int kind) { return table[kind].shopNum; });
    for (const int kind : kinds) {
        const Ref<BallSlot> slot = slotList.emplace_back(InstantiateWith(slotSample, slotGrid->Object()));
        slot->Object().SetName("Slot_" + std::to_string(kind));
        slot->id = kind;
    }
}

void BallUI::ResetState() {
    // Each Init appends its price, so without this the list would grow at every refresh. Its
    // entries follow the shop order, not the table rows.
    PlayerManager::Instance()->ballPriceList.clear();
    for (const Ref<BallSlot>& slot : slotList) slot->Init(slot->id);
    // Init makes the cloned slots active, so the grid is laid out after it.
    slotGrid->Reposition();
    // A refresh drops the previewed ball in favour of the chosen one, which after a purchase is
    // the ball just bought.
    UpdatePreview(PlayerManager::Instance()->chosenBall());
    UpdateInvenBallCount();
}

void BallUI::SlotPreview(Ref<SceneObject> slot) {
    UpdatePreview(slot->Get<BallSlot>()->id);
}

void BallUI::UpdatePreview(int id) {
    const TableData_Ball& ball = BallDataManager::Instance()->data.at(id);
    m_selectedBallImage->SetImage(PlayerManager::Instance()->ballZip.at(ball.index));
    m_selectedBallImage->SetTint(ball.prsColorStop);
    m_selectedBallSize->SetText(std::to_string(PlayerManager::GetSize(ball.size)) + "mm");
    m_selectedBallName->SetText(STM::I().Table_Text("ball", TABLE_BALL_X::NAME, id));
    m_selectedBallSkill->SetText(STM::I().Table_Text("ball", TABLE_BALL_X::SKILL, id));
    m_selectedBallDesc->SetText(STM::I().Table_Text("ball", TABLE_BALL_X::DESC, id));
}

void BallUI::UpdateInvenBallCount() {
    const int owned = PlayerManager::Instance()->GetInvenBallCount();
    invenBallCountLabel->SetText(STM::I().Trans("보유: {0}", std::to_string(owned)));
}

bool BallUI::BuyBallCheck(int price) {
    return UImama->BuyBallCheck(price);
}

}  // namespace zq
