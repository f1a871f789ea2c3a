#pragma once

#include "game/ads/networks/AdmobRewardVideo.h"

namespace zq {

/// The reward video of the usual editions. It always loads the next one ahead.
class AdmobRewardAd final : public AdmobRewardVideo {
    void OnInit() override;
    void OnClosed() override { Load(); }
    std::string AdUnitId() const override { return _androidAdUnitId; }
    bool MayRequest() const override;

    /// Serves every platform.
    std::string _androidAdUnitId;
    std::string _iosAdUnitId;
};

}  // namespace zq
