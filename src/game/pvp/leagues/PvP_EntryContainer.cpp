/*
 * Fills the list of leagues by joining three sources by position: the items placed in the scene,
 * the server's price and reward tables, and the fixed table of opening rules. Each league is then
 * judged open or locked and handed to its item, which deals with clicks from there on. Positions
 * count from 0 and league ids from 1, so the two are easily confused.
 */
#include "game/pvp/leagues/PvP_EntryContainer.h"

#include <algorithm>
#include <array>

#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/leagues/PvP_EntryItem.h"
#include "game/pvp/leagues/ScriptPopupPVP.h"

namespace zq {
namespace {

struct League {
    OpenType openType;
    /// The count of players online is drawn between these. No server reports one.
    int fewestOnline;
    int mostOnline;
};

// The order matters: the row at index 3 describes league 4, and the id checks below rely on the
// same numbering.
constexpr std::array<League, 5> kLeagues{{{OpenType::None, 800, 1000},
                                          {OpenType::StageClear, 400, 500},
                                          {OpenType::StageClear, 100, 200},
                                          {OpenType::Buy, 25, 50},
                                          {OpenType::Buy, 5, 20}}};

}  // namespace

ZQ_BEHAVIOUR(PvP_EntryContainer);

void PvP_EntryContainer::Describe(Schema<PvP_EntryContainer>& schema) {
    schema.Field(ZQ_MEMBER(itemList));
    schema.Field(ZQ_MEMBER(parentObjectScript));
}

void PvP_EntryContainer::Init(const std::function<void()>& action) const {
    const EntryBalanceData::Table& prices = Duel::Support().EntryBalance.PriceDictionary;
    const EntryBalanceData::Table& rewards = Duel::Support().EntryBalance.RewardDictionary;
    // Stops at the shorter of the two, so items beyond the fifth are left untouched.
    for (int index = 0; index < std::min(std::ssize(itemList), std::ssize(kLeagues)); ++index) {
        PvP_EntryItem& item = *itemList[index];
        // Both tables are read by position below, so a league needs an entry in each; with four
        // prices and five rewards, the fifth is hidden.
        if (index >= std::ssize(prices) || index >= std::ssize(rewards)) {
            item.Object().SetActive(false);
            continue;
        }
        const League& league = kLeagues[index];
        const int id = index + 1;
        // Each check answers only for its own ids, so trying both is harmless: league 4 fails the
        // first and is decided by the purchase.
        const bool isOpen =
            league.openType == OpenType::None || GetOpenStateByClearCount(id) || GetOpenStateByPurchase(id);
        item.Init(id, prices.begin()[index].second, rewards.begin()[index].second, action,
                  Dice::Range(league.fewestOnline, league.mostOnline + 1), isOpen);
        item.openType = league.openType;
    }
}

bool PvP_EntryContainer::GetOpenStateByClearCount(int id) {
    const int mark = PlayerManager::Instance()->stageMark;
    // Reaching the threshold exactly is enough. Ids other than 2 and 3 are never opened here.
    return (id == 2 && mark >= Duel::Support().StageClearBase_1) ||
           (id == 3 && mark >= Duel::Support().StageClearBase_2);
}

bool PvP_EntryContainer::GetOpenStateByPurchase(int id) {
    const PlayerManager& player = *PlayerManager::Instance();
    return (id == 4 && player.bettingPurchase_1) || (id == 5 && player.bettingPurchase_2);
}

}  // namespace zq
