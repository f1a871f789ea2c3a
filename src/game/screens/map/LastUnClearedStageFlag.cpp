/*
 * Keeps exactly one of two icon objects active. NoAds() is read once, at creation, so a later
 * change shows only after a call to ChangeNoAdsVersion or ChangeNormalVersion.
 */
#include "game/screens/map/LastUnClearedStageFlag.h"

#include "engine/scene/Schema.h"
#include "game/player/PlayerManager.h"

namespace zq {

ZQ_BEHAVIOUR(LastUnClearedStageFlag);

void LastUnClearedStageFlag::Describe(Schema<LastUnClearedStageFlag>& schema) {
    schema.Field(ZQ_MEMBER(normalIconSprite));
    schema.Field(ZQ_MEMBER(noAdsIconSprite));
}

void LastUnClearedStageFlag::OnCreate() {
    Show(PlayerManager::Instance()->NoAds() ? IconType::NoAds : IconType::Normal);
}

void LastUnClearedStageFlag::Show(IconType type) {
    normalIconSprite->SetActive(type == IconType::Normal);
    noAdsIconSprite->SetActive(type == IconType::NoAds);
}

}  // namespace zq
