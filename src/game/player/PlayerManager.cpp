/*
 * Moves an account between the private values of `Net_ST` and the fields inherited from
 * `PlayerState`, and keeps the stored settings for ads, the gift gauge and the rating request.
 * `ApplyAccount` fills the fields from loaded values, and `ForgetAccount` sets them back. A change
 * of stars is saved as a whole new balance, worked out from `INVEN_GEM`. The rating rules combine
 * stored flags with the board's mode and with counters in memory.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/scene/Schema.h"
#include "game/ads/AdsManager.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingDataReport.h"

namespace zq {
namespace {

/// What an account holds of each stocked item when the server has no count for it.
constexpr int kWelcomeStock = 3;
/// The stage after whose first clear the player is first asked for a rating.
constexpr int kFirstRatingStage = 10;

constexpr StoredCounter kGiftGauge{"GiftGauge"};
constexpr StoredCounter kLastGiftGauge{"LastGiftGauge"};

// A text that does not parse as a boolean counts as false.
bool StoredFlag(std::string_view key) {
    return TryParseBool(Net_ST::I().LOADTEXT(key)).value_or(false);
}

}  // namespace

ZQ_BEHAVIOUR(PlayerManager);

// `ApplyAccount` looks values up by these keys, so a key renamed here must be renamed there and in
// the `Save` calls that write it.
PrivateValues PlayerManager::AccountDefaults() {
    return {{"nick", ""},
            {"gem", "0"},
            {"gold", "0"},
            {"get_ball", ""},
            {"stage_state", ""},
            {"death_stage", "0"},
            {"betting_purchase_1", "false"},
            {"betting_purchase_2", "false"},
            {"best_score", "0"},
            {"pvp_win", "0"},
            {"pvp_lost", "0"},
            {"pvp_draw", "0"},
            {"flag", "none"},
            {"elo_point", ""},
            {"item_1", "1"},
            {"item_2", "1"}};
}

void PlayerManager::ApplyAccount(const PrivateValues& values) {
    // A value that is not an integer becomes the fallback, which is 0 unless the caller gives
    // another.
    const auto number = [&](const char* key, int fallback = 0) {
        return TryParseInt(values.At(key)).value_or(fallback);
    };

    // The higher score wins: 500 in memory and "300" in the account leave 500.
    bestscore = std::max(bestscore, number("best_score"));
    STD::I().m_myNick = values.At("nick");
    Net_ST::I().INVEN_GEM = number("gem");
    // Unlike the numbers, a purchase flag that does not parse keeps its present value.
    bettingPurchase_1 = TryParseBool(values.At("betting_purchase_1")).value_or(bettingPurchase_1);
    bettingPurchase_2 = TryParseBool(values.At("betting_purchase_2")).value_or(bettingPurchase_2);
    RestoreCollection(values.At("get_ball"));
    death_stage = number("death_stage");
    RestoreProgress(values.At("stage_state"));
    PVP_Win = number("pvp_win");
    PVP_Lost = number("pvp_lost");
    PVP_Draw = number("pvp_draw");
    ELO_Point = values.At("elo_point");
    Net_ST::I().m_FLAG = values.At("flag").empty() ? "none" : values.At("flag");
    // A count that does not parse becomes 3, while a stored "0" stays 0.
    itemCount_hpHalf = number("item_1", kWelcomeStock);
    itemCount_doubleBall = number("item_2", kWelcomeStock);
    // Set after the fields are filled, because it marks them as fit to be saved.
    isAccountLoaded = true;
    LogValues("[GET]", values);
}

void PlayerManager::ForgetAccount() {
    // Only the `PlayerState` part is replaced, so `ballZip` and `DataVersion`, which belong to
    // `PlayerManager` itself, survive. `isAccountLoaded` becomes false again.
    static_cast<PlayerState&>(*this) = {};
}

std::string PlayerManager::StarsAfter(int change) {
    // Computes the text and leaves `INVEN_GEM` as it is: a balance of 50 and a change of -20 give
    // "30". The sum stops at the limit of an int instead of wrapping round.
    return std::to_string(SaturatingAdd(Net_ST::I().INVEN_GEM, change));
}

void PlayerManager::AddStar(int amount) {
    Save({{"gem", StarsAfter(amount)}});
}

void PlayerManager::SaveInvenItem() {
    Save({{"item_1", std::to_string(itemCount_hpHalf)}, {"item_2", std::to_string(itemCount_doubleBall)}});
}

// Reads the stored text at each call, whereas `IsNoAds` answers from the field in memory.
bool PlayerManager::NoAds() const {
    return StoredFlag("no_ads");
}

void PlayerManager::SetNoAds(bool value) {
    Net_ST::I().SAVETEXT("no_ads", value ? "True" : "False");
    isNoAds = value;
    if (!value) return;
    G::Ads().SetBannerAdEnabled(false);
    G::Ads().SetInterstitialAdEnabled(false);
}

int PlayerManager::giftGauge() const {
    return kGiftGauge.Get();
}

void PlayerManager::SetGiftGauge(int value) {
    kGiftGauge.Set(value);
}

int PlayerManager::LastGiftGauge() const {
    const int value = kLastGiftGauge.Get();
    Log::Info("LastGiftGauge get: {}", value);
    return value;
}

void PlayerManager::SetLastGiftGauge(int value) {
    Log::Info("LastGiftGauge set: {}", value);
    kLastGiftGauge.Set(value);
}

bool PlayerManager::NeedOpenStarRatingPopup() const {
    // This flag ends the requests in every mode, and is tested before the board is needed.
    if (StoredFlag("Rated_Or_DoNot")) return false;
    const bool wasAsked = StoredFlag("OnTimeShowed");
    const BlockManager& board = *BlockManager::Instance();
    switch (board.NowMode()) {
        case BlockManager::GameMode::STAGE:
            if (wasAsked) return starRatingCount_stage >= starRatingCount_stage_max;
            // Holds while `stageMark` stands at 11, so after index 10 has been cleared and before
            // index 11 has.
            return board.nowMap.index == kFirstRatingStage && stageMark == kFirstRatingStage + 1;
        case BlockManager::GameMode::CLASSIC:
            // The first request takes a count of 2, later ones take 3.
            return starRatingCount_classic >= starRatingCount_classic_max - (wasAsked ? 0 : 1);
        case BlockManager::GameMode::PVP:
            // The first request goes by the count of duels, later ones by the count of wins, both
            // against 3.
            return (wasAsked ? starRatingWinCount_pvp : starRatingCount_pvp) >= starRatingCount_pvp_max;
        default: return false;
    }
}

void PlayerManager::ResetRatingCount() {
    starRatingCount_stage = starRatingCount_classic = starRatingCount_pvp = starRatingWinCount_pvp = 0;
}

void PlayerManager::Event(MSG_TYPE type, MSG_paser& reply) {
    STM::I().Default_Event(this, Object(), type, reply);
}

}  // namespace zq
