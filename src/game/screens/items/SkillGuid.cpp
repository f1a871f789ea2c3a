/*
 * Decides on each enabling whether to show a hint object, which a coroutine hides again after
 * g_SkillGuidTime. The turn has to be a nonzero multiple of g_SkillGuidTurn, and the saved texts
 * tell which items have been used.
 */
#include "game/screens/items/SkillGuid.h"

#include <utility>

#include "engine/scene/Schema.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

bool WasEverUsed(std::string_view key) {
    // A text that does not parse as a bool counts as not used.
    return TryParseBool(Net_ST::I().LOADTEXT(key)).value_or(false);
}

}  // namespace

ZQ_BEHAVIOUR(SkillGuid);

void SkillGuid::Describe(Schema<SkillGuid>& schema) {
    schema.Field(ZQ_MEMBER(GuidObject));
    schema.Field(ZQ_MEMBER(ShowGuidFirst));
    schema.Choice(ZQ_MEMBER(Type), {"NONE", "DOUBLE", "HP_HALF"});
}

void SkillGuid::OnEnable() {
    GuidObject->SetActive(false);
    const int turn = BlockManager::Instance()->Turn;
    if (turn == 0 || turn % GlobalDefines::g_SkillGuidTurn != 0) return;

    const bool knowsDouble = WasEverUsed(GlobalDefines::g_ItemDoubleSaveTarget);
    const bool knowsHalf = WasEverUsed(GlobalDefines::g_ItemHalfSaveTarget);
    if ((Type == SkillType::DOUBLE && knowsDouble) || (Type == SkillType::HP_HALF && knowsHalf)) return;
    // With one item known, the other's hint shows every time. With neither known, the flag flips
    // at each qualifying turn and its old value decides, so the two hints alternate only if they
    // start with opposite ShowGuidFirst values.
    if (knowsDouble != knowsHalf || std::exchange(currentTurnGuidShow, !currentTurnGuidShow)) Start(ShowGuid());
}

Routine SkillGuid::ShowGuid() {
    GuidObject->SetActive(true);
    co_await WaitForUnscaledSeconds(GlobalDefines::g_SkillGuidTime);
    GuidObject->SetActive(false);
}

}  // namespace zq
