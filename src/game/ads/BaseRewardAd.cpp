/*
 * Words the outcome of a reward video for the player, and starts the show routine on the
 * AdsManager.
 */
#include "game/ads/BaseRewardAd.h"

#include "game/ads/AdsManager.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

std::string RewardAdResult::GetAdResultMessage(int star) const {
    // A star below 1 means that there is no reward to name: 0 gives the bare success text, 3 a
    // text ending in ★3.
    if (IsSuccess) return star < 1 ? "성공" : "리워드 동영상 광고\r\n보상: ★" + std::to_string(star);
    if (!IsUserCancelled && G::BuildSettings().IsHexmarch()) return "광고가 모두 소진되었습니다.";
    return "리워드 동영상 광고\r\n시청 실패";
}

void BaseRewardAd::Show(RewardedAction rewardedAction, std::string place) {
    G::Ads().Start(ProcessShow(std::move(rewardedAction), std::move(place)));
}

}  // namespace zq
