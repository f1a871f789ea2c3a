/*
 * Answers a request for a rating by saving a value under one key and closing. The choice to put it
 * off saves "0", while rating and refusing both save "end".
 */
#include "game/popups/rating/ScriptPopupFiveStar.h"

#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupFiveStar);

void ScriptPopupFiveStar::Describe(Schema<ScriptPopupFiveStar>& schema) {
    schema.Inherit<Popup>();
    schema.Handler(ZQ_MEMBER(Button_RATING));
    schema.Handler(ZQ_MEMBER(Button_AFTER));
    schema.Handler(ZQ_MEMBER(Button_NEVER));
}

void ScriptPopupFiveStar::Button_RATING() {
    device::Links::Open(G::BuildSettings().PatchUrl());
    // Rating ends the requests just as refusing does, so it shares that path.
    Button_NEVER();
}

void ScriptPopupFiveStar::CloseWithCount(std::string_view count) {
    Net_ST::I().SAVETEXT("FIVE_STAR_VIEW", count);
    Close();
}

}  // namespace zq
