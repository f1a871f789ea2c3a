/*
 * Connects the scene to the board: Describe names the fields filled from the scene, and OnStart
 * copies them into the BlockManager and selects the map to play. OnDestroy stops the board's
 * routines, which use these scene objects.
 */
#include "game/gameplay/board/BlockSupport.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/blocks/Block.h"
#include "game/gameplay/blocks/BlockHolder.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"

namespace zq {

ZQ_BEHAVIOUR(BlockSupport);

void BlockSupport::Describe(Schema<BlockSupport>& schema) {
    schema.Field(ZQ_MEMBER(clearInfoObject));
    // Named by hand because the key begins with a capital, unlike the member.
    schema.Field("StageInfoObject", &BlockSupport::stageInfoObject);
    schema.Field(ZQ_MEMBER(waveInfoObject));
    schema.Field(ZQ_MEMBER(scoreText));
    schema.Field(ZQ_MEMBER(m_popupParent));
    schema.Field(ZQ_MEMBER(holderSample));
    schema.Field(ZQ_MEMBER(adderSample));
    schema.Field(ZQ_MEMBER(blockSamples));
    schema.Field(ZQ_MEMBER(triSprite));
    schema.Field(ZQ_MEMBER(stepColor));
    schema.Field(ZQ_MEMBER(beamSample));
    schema.Field(ZQ_MEMBER(beamoxSample));
    schema.Field(ZQ_MEMBER(beamExSample));
    schema.Field(ZQ_MEMBER(beamExBoxSample));
    schema.Field(ZQ_MEMBER(boomSample));
    schema.Field(ZQ_MEMBER(ExplosionSample));
    schema.Field(ZQ_MEMBER(nuRecordEffect));
    schema.Field(ZQ_MEMBER(startStage));
}

void BlockSupport::OnStart() {
    BlockManager& board = *BlockManager::Instance();
    // Set before the copy below, which carries it to the board.
    blockParent = Object();
    // Assigns just the BoardObjects part, leaving the rest of the board's state untouched.
    static_cast<BoardObjects&>(board) = *this;

    board.nowMap = {};
    // A negative stage leaves the map empty. The table is loaded before it is read, and a stage
    // missing from it makes at() throw.
    if (const int stage = PlayerManager::Instance()->furtureStage; stage >= 0) {
        DataManager::Instance()->Table_Load();
        board.nowMap = MapDataManager::Instance()->data.at(stage);
    }
    inited = true;
}

void BlockSupport::OnDestroy() {
    // The manager may already be gone when the scene is torn down.
    if (const Ref<BlockManager> board = BlockManager::Instance()) board->StopSequences();
}

}  // namespace zq
