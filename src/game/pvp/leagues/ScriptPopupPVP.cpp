/*
 * Fills the duel lobby on start: the rating goes into its label, and the league container gets a
 * callback by which it can close this popup. The ranking and shop handlers open their popups
 * beside this one through the helpers in Siblings, so the lobby stays open beneath them.
 */
#include "game/pvp/leagues/ScriptPopupPVP.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "game/ads/rewards/AdButton.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/popups/shop/ScriptPopupShopLite.h"
#include "game/pvp/leagues/PvP_EntryContainer.h"
#include "game/pvp/popups/Siblings.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupPVP);

void ScriptPopupPVP::Describe(Schema<ScriptPopupPVP>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(RatingLabel));
    schema.Field(ZQ_MEMBER(btnClose));
    schema.Field(ZQ_MEMBER(RankingPopupPrefab));
    schema.Field(ZQ_MEMBER(ShopPopupPrefab));
    schema.Field(ZQ_MEMBER(adButton));
    schema.Field(ZQ_MEMBER(container));
    schema.Handler(ZQ_MEMBER(OpenRankingPopup));
    schema.Handler(ZQ_MEMBER(OpenShopPopup));
}

void ScriptPopupPVP::OnStart() {
    const std::string& rating = PlayerManager::Instance()->ELO_Point;
    // The rating is kept as text, and an empty one shows as a dash rather than a blank label.
    RatingLabel->SetText(rating.empty() ? "-" : rating);
    // From any state: the search has begun, even if the popup was still fading in.
    container->Init([this] { ForceClose(); });
    adButton->m_PopupParent = Object();
    Net_ST::I().OFF_Set_Quick_Login();
}

void ScriptPopupPVP::OnBackKey() {
    // Goes through the button, so that the back key and a tap on it take the same path.
    btnClose->Click();
}

void ScriptPopupPVP::OpenRankingPopup() const {
    OpenDuelRanking(*this, RankingPopupPrefab);
}

void ScriptPopupPVP::OpenShopPopup() const {
    OpenSibling(*this, ShopPopupPrefab)->Get<ScriptPopupShopLite>()->OpenPakageTab();
}

}  // namespace zq
