/*
 * Gives the duel popups their shared fields and closing sequence. CloseWhenReady sets a flag that
 * makes OnFrame repeat the request, and Closed then runs the stored action.
 */
#include "game/pvp/popups/VersusPopup.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/pvp/MatchingData.h"
#include "game/pvp/PlayerTag.h"

namespace zq {

void VersusPopup::Describe(Schema<VersusPopup>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(user1NickNameLabel));
    schema.Field(ZQ_MEMBER(user1FlagImage));
    schema.Field(ZQ_MEMBER(user2NickNameLabel));
    schema.Field(ZQ_MEMBER(user2FlagImage));
    schema.Handler(ZQ_MEMBER(CloseWhenReady));
    schema.Handler(ZQ_MEMBER(Closed));
}

void VersusPopup::ShowPlayers(const MatchingData& players) const {
    ShowPlayer(players.Data().myData, *user1NickNameLabel, *user1FlagImage);
    ShowPlayer(players.Data().EnemyData, *user2NickNameLabel, *user2FlagImage);
}

void VersusPopup::OnFrame() {
    Popup::OnFrame();
    // Asked again each frame, as a single Close could come too early.
    if (m_isDueToClose) Close();
}

void VersusPopup::CloseWhenReady() {
    m_isDueToClose = true;
    Close();
}

void VersusPopup::Closed() {
    Popup::Closed();
    // The action is taken out before it is called, so a second Closed cannot run it twice.
    if (State() == UI_STATE::CLOSED && closingAction) std::exchange(closingAction, {})();
}

}  // namespace zq
