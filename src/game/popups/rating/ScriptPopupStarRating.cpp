/*
 * Records that the request was shown, then handles the answer. Rating and refusing both save the
 * same mark, while putting it off, also by the back key, resets the count in PlayerManager.
 */
#include "game/popups/rating/ScriptPopupStarRating.h"

#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupStarRating);

void ScriptPopupStarRating::Describe(Schema<ScriptPopupStarRating>& schema) {
    schema.Inherit<Popup>();
    schema.Handler(ZQ_MEMBER(RatingNow));
    schema.Handler(ZQ_MEMBER(RatingLater));
    schema.Handler(ZQ_MEMBER(DoNotRating));
    schema.Handler(ZQ_MEMBER(Button_OK));
    schema.Handler(ZQ_MEMBER(Button_CANCEL));
}

void ScriptPopupStarRating::OnStart() {
    Net_ST::I().SAVETEXT("OnTimeShowed", "true");
}

void ScriptPopupStarRating::RatingNow() {
    // The mark is saved before the store's page opens, so it does not depend on the player coming
    // back.
    DoNotRating();
    device::Links::Open(G::BuildSettings().PatchUrl_GOOGLE());
}

void ScriptPopupStarRating::RatingLater() {
    PlayerManager::Instance()->ResetRatingCount();
    Close();
}

void ScriptPopupStarRating::DoNotRating() {
    Net_ST::I().SAVETEXT("Rated_Or_DoNot", "true");
    Close();
}

}  // namespace zq
