/*
 * Shows which columns hold breakable blocks from the list it is given, with one shared line if
 * there is at least one. Markers are copied from a sample as needed and kept for later calls.
 */
#include "game/gameplay/board/DeadLineWarning.h"

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/TweenPlayer.h"
#include "game/gameplay/blocks/BlockHolder.h"

namespace zq {

ZQ_BEHAVIOUR(DeadLineWarning);

void DeadLineWarning::Describe(Schema<DeadLineWarning>& schema) {
    schema.Field(ZQ_MEMBER(warningObject));
    schema.Field(ZQ_MEMBER(warningLine));
    schema.Field(ZQ_MEMBER(tween));
    schema.Field(ZQ_MEMBER(ListParentTransform));
}

void DeadLineWarning::DisableAll() {
    for (const Ref<SceneObject>& marker : warningObjectList) marker->SetActive(false);
    warningLine->SetActive(false);
}

void DeadLineWarning::WarningObjectActive(std::span<BlockHolder* const> blocks) {
    while (warningObjectList.size() < blocks.size())
        warningObjectList.push_back(warningObject->Instantiate(ListParentTransform));
    // The loop below only switches things on, so whatever an earlier call lit has to go dark
    // first.
    DisableAll();
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (!blocks[index]->IsBreakable()) continue;
        // Only the block's x is taken. Marker and block share an index, so a skipped block leaves
        // its marker hidden.
        warningObjectList[index]->SetLocalPosition({blocks[index]->Object().LocalPosition().x, 0, 0});
        warningObjectList[index]->SetActive(true);
        warningLine->SetActive(true);
    }
    tween->PlayForward();
}

}  // namespace zq
