#pragma once

#include "game/net/reports/TrackingReport.h"

namespace zq {

/// A number in the preference store; 0 until it is written.
class StoredCounter {
public:
    constexpr explicit StoredCounter(const char* key) : m_key(key) {}

    int Get() const;
    void Set(int value) const;
    /// Adds one and answers the new count.
    int Increment() const;

private:
    const char* m_key;
};

/// The shared reporter, and the usage counters that stay on the device.
struct TrackingDataReport {
    static TrackingReport& Report();

    static constexpr StoredCounter AppOpenCount{"AppOpenCount"};
    static constexpr StoredCounter StagePlayCount{"StagePlayCount"};
    static constexpr StoredCounter ClassicPlayCount{"ClassicPlayCount"};
    static constexpr StoredCounter PvpPlayCount{"PvpPlayCount"};
    static constexpr StoredCounter UseHalfHpBlocksInStage{"UseHalfHpBlocksInStage"};
    static constexpr StoredCounter UseDoubleBallsInStage{"UseDoubleBallsInStage"};
    static constexpr StoredCounter UseUndoInStage{"UseUndoInStage"};
    static constexpr StoredCounter UseHalfHpBlocksInClassic{"UseHalfHpBlocksInClassic"};
    static constexpr StoredCounter UseDoubleBallsInClassic{"UseDoubleBallsInClassic"};
    static constexpr StoredCounter UseUndoInClassic{"UseUndoInClassic"};
    static constexpr StoredCounter TvRewardAd{"TvRewardAd"};
    static constexpr StoredCounter InGameAirshipAd{"InGameAirshipAd"};
    static constexpr StoredCounter PvpWaitingRoomAd{"PvpWaitingRoomAd"};
};

}  // namespace zq
