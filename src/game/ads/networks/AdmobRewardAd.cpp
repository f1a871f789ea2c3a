/*
 * Gives the shared reward video flow its ad unit id from the settings, its first load and its
 * permission check.
 */
#include "game/ads/networks/AdmobRewardAd.h"

#include "base/Log.h"
#include "game/ads/AdmobHelper.h"
#include "game/frame/G.h"
#include "game/frame/settings/AdsSettings.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

void AdmobRewardAd::OnInit() {
    _androidAdUnitId = G::AdsSettings().AndroidAdmobRewardAdId;
    _iosAdUnitId = G::AdsSettings().IosAdmobRewardAdId;
    if (BuildSettings::IsTestBuild()) {
        Log::Info("AndroidAdUnitId: {}", _androidAdUnitId);
        Log::Info("IosAdUnitId: {}", _iosAdUnitId);
    }
    // Comes after the ids are read, since an empty unit id makes the load fail at once.
    Load();
}

bool AdmobRewardAd::MayRequest() const {
    return AdmobHelper::MayRequest();
}

}  // namespace zq
