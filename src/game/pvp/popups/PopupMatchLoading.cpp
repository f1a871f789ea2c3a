/*
 * Polls the shared LoadingSuccess flag every frame and, once it is set, starts both cards sliding.
 * Against the AI it raises the flag itself, but not until the popup is ready.
 */
#include "game/pvp/popups/PopupMatchLoading.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"

namespace zq {

ZQ_BEHAVIOUR(PopupMatchLoading);

void PopupMatchLoading::Describe(Schema<PopupMatchLoading>& schema) {
    schema.Inherit<VersusPopup>();
    schema.Field(ZQ_MEMBER(InfoAnimation_1));
    schema.Field(ZQ_MEMBER(InfoAnimation_2));
}

void PopupMatchLoading::OnStart() {
    ShowPlayers(Duel::Support().matchingData);
}

void PopupMatchLoading::OnFrame() {
    VersusPopup::OnFrame();
    PVP_SystemSupport& support = Duel::Support();
    if (isClosing) return;
    // The AI has nothing to prepare.
    if (support.AI_Matching && IsReady()) support.LoadingSuccess = true;
    if (!support.LoadingSuccess) return;

    // Latches the start; without it the flag, still set, would start both tweens again on the next
    // frame.
    isClosing = true;
    InfoAnimation_1->PlayForward();
    InfoAnimation_2->PlayForward();
}

}  // namespace zq
