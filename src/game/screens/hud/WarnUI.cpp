/*
 * Polls the board for danger every frame: the background follows the danger directly, while the
 * alarm animation is rewound and started once per turn.
 */
#include "game/screens/hud/WarnUI.h"

#include "engine/scene/Schema.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {

ZQ_BEHAVIOUR(WarnUI);

void WarnUI::Describe(Schema<WarnUI>& schema) {
    schema.Field(ZQ_MEMBER(ownAni));
    schema.Field(ZQ_MEMBER(WarnBack));
}

void WarnUI::OnFrame() {
    const BlockManager& board = *BlockManager::Instance();
    const bool isInDanger = board.DangerousCheck(1);
    WarnBack->SetActive(isInDanger);
    // Remembering the turn keeps the alarm from restarting at frame 0 on every frame of the
    // danger.
    if (isInDanger && warnStage != board.Turn) {
        warnStage = board.Turn;
        ownAni->Object().SetActive(true);
        ownAni->SetFrame(0);
        ownAni->m_isPause = false;
    }
    // A paused animation counts as finished. This check must follow the restart above, which
    // clears the pause.
    if (ownAni->m_isPause) ownAni->Object().SetActive(false);
}

}  // namespace zq
