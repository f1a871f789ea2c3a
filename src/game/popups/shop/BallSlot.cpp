/*
 * Fills one slot of the ball shop from the ball table and the player's stock, and handles its
 * purchase. Init works out the price from the number owned, the frame update recolours it as the
 * player's gems change, and BuyBall asks BallUI for approval and then has it fill all the slots
 * again.
 */
#include "game/popups/shop/BallSlot.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STM.h"
#include "game/frame/toolkit/TableColumns.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/PlayerManager.h"
#include "game/popups/shop/BallUI.h"

namespace zq {
namespace {

constexpr int kFirstNewKind = 41;
constexpr float kMagnification = 3;
constexpr Color kTooDear = Color::FromBytes(218, 74, 74);

// Whole stars, rounded down: a table price of 250 at a rate of 100 gives 2. A rate of 0 gives a
// price of 0 instead of a division by zero.
int InStars(int tablePrice) {
    return GlobalDefines::g_shop_ballPrice == 0 ? 0 : tablePrice / GlobalDefines::g_shop_ballPrice;
}

}  // namespace

ZQ_BEHAVIOUR(BallSlot);

void BallSlot::Describe(Schema<BallSlot>& schema) {
    schema.Field(ZQ_MEMBER(UImama));
    schema.Field(ZQ_MEMBER(ballImage));
    schema.Field(ZQ_MEMBER(ballPrice));
    schema.Field(ZQ_MEMBER(countLabel));
    schema.Field(ZQ_MEMBER(skillNameLabel));
    schema.Field(ZQ_MEMBER(lockImage));
    schema.Field(ZQ_MEMBER(newBallNotice));
    schema.Handler(ZQ_MEMBER(BuyBall));
}

void BallSlot::Init(int kind) {
    id = kind;
    PlayerManager& player = *PlayerManager::Instance();
    const TableData_Ball& data = BallDataManager::Instance()->data.at(id);
    const int owned = player.SkinGet().at(id);
    // A base of 5 stars, a rise of 2 and 3 owned make 11. The product is taken in double, since
    // two large ints could overflow.
    price = TruncateToInt(InStars(data.price) + static_cast<double>(InStars(data.increasePrice)) * owned);
    player.ballPriceList.push_back(price);
    ballPrice->SetText(std::to_string(price));

    ballImage->SetImage(player.ballZip.at(data.index));
    ballImage->SetSize(Vec2(static_cast<float>(PlayerManager::GetSize(data.size)) * kMagnification));
    if (owned > 0) ballImage->SetTint(data.prsColorStop);
    const std::string& skill = STM::I().Table_Text("ball", TABLE_BALL_X::SKILL, id);
    skillNameLabel->SetText(STM::I().Trans(skill));
    skillNameLabel->Object().SetActive(skill != "없음");
    countLabel->SetText("x" + std::to_string(owned));
    lockImage->SetActive(owned == 0);
    newBallNotice->SetActive(id >= kFirstNewKind);
    Object().SetActive(true);
    OnFrame();
}

void BallSlot::OnFrame() {
    ballPrice->SetTint(Net_ST::I().INVEN_GEM < price ? kTooDear : kWhite);
}

void BallSlot::BuyBall() {
    if (!UImama->BuyBallCheck(price)) return;
    PlayerManager::Instance()->AddBall(id, price);
    PlayerManager::Instance()->SetChosenBall(id);
    TrackingDataReport::Report().LogAdd(std::to_string(id + 1) + "번 공 구매", 1);
    // Comes last, because it reads the number owned and the chosen ball again.
    UImama->ResetState();
}

}  // namespace zq
