/*
 * Shows how a duel ended and sends the player on. Init fills in the players, the outcome and the
 * rating, and stores Leave as the closing action, which VersusPopup runs once the popup has
 * closed. Both the home button and ContinueMatching end there; the latter first checks the stake
 * and raises matchRefind, which tells Leave to start a new search.
 */
#include "game/pvp/popups/PVP_ScriptPopupResult.h"

#include <fmt/core.h>

#include "engine/audio/SoundSource.h"
#include "engine/scene/Schema.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_SystemUI.h"
#include "game/pvp/popups/Siblings.h"
#include "game/screens/PopupParent.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_ScriptPopupResult);

void PVP_ScriptPopupResult::Describe(Schema<PVP_ScriptPopupResult>& schema) {
    schema.Inherit<VersusPopup>();
    schema.Field(ZQ_MEMBER(RankingPopupPrefab));
    schema.Field(ZQ_MEMBER(animation));
    schema.Field(ZQ_MEMBER(SoundPlayer));
    schema.Field(ZQ_MEMBER(WinSoundClip));
    schema.Field(ZQ_MEMBER(LoseSoundClip));
    schema.Field(ZQ_MEMBER(drawLabel));
    schema.Field(ZQ_MEMBER(user1CoinImage));
    schema.Field(ZQ_MEMBER(user1ResultLabel_Win));
    schema.Field(ZQ_MEMBER(user1ResultLabel_Lose));
    schema.Field(ZQ_MEMBER(myStarEffect));
    schema.Field(ZQ_MEMBER(user2CoinImage));
    schema.Field(ZQ_MEMBER(user2ResultLabel_Win));
    schema.Field(ZQ_MEMBER(user2ResultLabel_Lose));
    schema.Field(ZQ_MEMBER(enemyStarEffect));
    schema.Field(ZQ_MEMBER(arrowSprite));
    schema.Field(ZQ_MEMBER(myEloPintLabel));
    schema.Field(ZQ_MEMBER(DiffrenceLabel));
    schema.Handler(ZQ_MEMBER(OpenRankingPopup));
    schema.Handler(ZQ_MEMBER(ClickHomeButton));
    schema.Handler(ZQ_MEMBER(ContinueMatching));
}

void PVP_ScriptPopupResult::Init(Ref<SceneObject> popupParent, const MatchingData& matchingData, PVP_RESULT result,
                                 const std::string& currentPoint) {
    m_PopupParent = popupParent;
    closingAction = [this] { Leave(); };
    // The flags must be in place before InitByResult, which replaces the loser's image with a
    // greyed copy.
    ShowPlayers(matchingData);
    InitByResult(result);
    ShowRating(currentPoint);
    // Counts each result shown, whatever the outcome.
    ++PlayerManager::Instance()->starRatingCount_pvp;
    animation->Play();
    // Played last, because InitByResult may have changed the clip.
    if (STD::I().OPTION_FX()) SoundPlayer->Play();
}

void PVP_ScriptPopupResult::InitByResult(PVP_RESULT result) const {
    // A cancelled duel leaves the labels, coins, effects and clip as they were; Init still shows
    // the rating.
    if (result == PVP_RESULT::cancel) return;
    const bool hasWon = result == PVP_RESULT::win;
    const bool hasLost = result == PVP_RESULT::lost;
    user1ResultLabel_Win->SetActive(hasWon);
    user1ResultLabel_Lose->SetActive(hasLost);
    user2ResultLabel_Win->SetActive(hasLost);
    user2ResultLabel_Lose->SetActive(hasWon);
    // Each side's effect depends on its not having lost, so a draw lights both.
    myStarEffect->SetActive(!hasLost);
    enemyStarEffect->SetActive(!hasWon);
    // A draw ends here: no coins, no greyed flag, and the clip stays the one the source already
    // holds.
    if (result == PVP_RESULT::draw) return drawLabel->SetActive(true);

    user1CoinImage->SetActive(hasWon);
    user2CoinImage->SetActive(hasLost);
    // Cancel and draw have returned by now, so without a win it is the player's own flag that
    // turns grey.
    Picture& losersFlag = hasWon ? *user2FlagImage : *user1FlagImage;
    if (losersFlag.Image()) losersFlag.SetImage(losersFlag.Image()->Greyed());
    SoundPlayer->SetClip(hasWon ? WinSoundClip : LoseSoundClip);
}

void PVP_ScriptPopupResult::ShowRating(const std::string& currentPoint) const {
    const std::optional<int> before = Duel::Support().lastEloPoint;
    const std::optional<int> after = TryParseInt(currentPoint);
    // Unless both ratings are known, the change counts as 0. From 1200 to 1185 it is -15, shown as
    // "- 15" with the down arrow. Widening before the subtraction keeps two distant int values
    // from overflowing.
    const std::int64_t change = before && after ? std::int64_t{*after} - *before : 0;

    myEloPintLabel->SetText(currentPoint);
    DiffrenceLabel->Object().SetActive(change != 0);
    // A change of 0 would read "- 0", but the label has just been hidden in that case.
    DiffrenceLabel->SetText(fmt::format("{} {}", change > 0 ? '+' : '-', std::abs(change)));
    arrowSprite->SetSpriteName(change > 0 ? "ranking_up" : change < 0 ? "ranking_down" : "ranking_keep");
    arrowSprite->UseNativeSize();
}

void PVP_ScriptPopupResult::OpenRankingPopup() const {
    OpenDuelRanking(*this, RankingPopupPrefab);
}

void PVP_ScriptPopupResult::ContinueMatching() {
    if (!IsReady()) return;
    // A balance equal to the stake is enough: 50 against 50 goes on. With less, the popup stays
    // open beneath the notice, and no new search is requested.
    if (Net_ST::I().INVEN_GEM < Duel::Support().BettingMoney) {
        m_PopupParent->Get<PopupParent>()->PoorPopup();
        return;
    }
    matchRefind = true;
    Close();
}

void PVP_ScriptPopupResult::Leave() const {
    STM::I().PopupEyecatch(Object().Parent(), true, std::string(Duel::kMainScene));
    // The flag is static and outlives this popup, so left set it would carry over into the next
    // match.
    PVP_SystemUI::matchingSuccess = false;
    if (matchRefind) Duel::Support().PVP_MatchReFinding();
}

}  // namespace zq
