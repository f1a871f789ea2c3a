#pragma once

#include <vector>

#include "engine/graphics/Atlas.h"
#include "game/frame/Singleton.h"
#include "game/net/NetEventReceiver.h"
#include "game/net/records/PrivateValues.h"
#include "game/player/PlayerState.h"
#include "game/player/StoredForms.h"

namespace zq {

/// The player's progress and possessions, and the rules that change them. The fields are in `PlayerState`.
/// Whatever depends on the mode reads `BlockManager::NowMode` at the time of the call. Saving never waits.
class PlayerManager final : public Singleton<PlayerManager>, public NetEventReceiver, public PlayerState {
public:
    // ---- The account.

    /// The private values that make up a player, with their defaults, for `Net_ST::OFF_Load`.
    static PrivateValues AccountDefaults();
    /// Takes over what that load answered, and logs it; the tables must be loaded. An empty or damaged collection or
    /// progress leaves the one in memory. The main scene then rebuilds its stage map and its ball notice.
    void ApplyAccount(const PrivateValues& values);
    /// Back to the values of a launch, for another account.
    void ForgetAccount();

    /// A payment is negative; the caller checks the balance first.
    void AddStar(int amount);
    void SaveInvenItem();

    bool IsNoAds() const { return isNoAds; }
    void SetIsNoAds(bool value) { isNoAds = value; }
    /// The stored flag. Setting it switches banners and interstitials off; clearing it switches nothing on.
    bool NoAds() const;
    void SetNoAds(bool value);

    /// A hundred units pay for one spin of the roulette.
    int giftGauge() const;
    void SetGiftGauge(int value);
    /// The gauge before the latest stage clear.
    int LastGiftGauge() const;
    void SetLastGiftGauge(int value);

    bool NeedOpenStarRatingPopup() const;
    void ResetRatingCount();

    void Event(MSG_TYPE type, MSG_paser& reply) override;

    // ---- The running game.

    void GameStart();
    /// Scores one broken block and answers its points, which grow with each block of a turn.
    int ScoreAdd();
    void NextTurn() { stackScore = 1; }
    /// Takes back the points of this turn.
    void Score_Undo();
    void GameOver();

    /// How usage reports name the present mode; empty outside a game.
    static std::string_view ModeWord();
    /// `kind` counts from 1: halve, double, undo, break all.
    int GetItemPrice(int kind) const;
    /// `index` counts the same items from 0.
    void UseItem(int index);

    void SaveUserdata(UserData& data) const;
    void LoadUserdata(const UserData& data);

    // ---- The ball collection.

    /// How many balls of each kind the player owns.
    const std::vector<int>& SkinGet() const { return skinGet; }
    /// Kinds that do not exist are dropped.
    void SetSkinGet(std::vector<int> counts);
    bool hasAllSkin() const;
    int GetInvenBallCount() const;
    void AddBall(int kind, int price);
    void BallSkinSave(int starChange);
    std::vector<TableData_Ball> GetBallInfoByShootNum() const;

    int chosenBall() const { return choiceBall; }
    void SetChosenBall(int kind);
    void BallResourceInit();
    /// The diameter of a size class, in UI units; 0 for one that does not exist.
    static int GetSize(int sizeClass);
    int GetMinimumPrice();

    // ---- The stage progress.

    const std::vector<int>& ClearStar() const { return clearStar; }
    /// Records the clear of the board's present map.
    void StageClear();
    void SaveStageData();
    UserData_ClearInfo GetClearInfo() const { return {clearStar, stageMoney}; }
    /// Does nothing when the stage money does not suffice.
    void ExchangeStageMoney(int pay, int stars);

    // ---- What comes from the packaged resources, and so outlasts a change of account.

    /// Of the duel maps; -1 until one has been read.
    int DataVersion = -1;
    /// The picture of each kind of ball, from the first `BallResourceInit` on.
    std::vector<SpriteImage> ballZip;

private:
    /// The star balance after a change, as it is saved.
    static std::string StarsAfter(int change);
    void Save(const PrivateValues& values) { Start(SaveAndLog(values)); }
    int& Score();

    void RestoreCollection(std::string_view stored);
    void RebuildInvenBalls();
    void RestoreProgress(std::string_view stored);
};

}  // namespace zq
