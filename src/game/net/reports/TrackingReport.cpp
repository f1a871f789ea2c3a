#include "game/net/reports/TrackingReport.h"

#include "base/Log.h"
#include "game/net/Net_ST.h"

namespace zq {

void TrackingReport::LogAdd(std::string_view name, int value) {
    Log::Info("Call_LogAdd : {} - {}", name, value);
    Net_ST::I().Call_LogAdd(this, name, value);
}

void TrackingReport::LogMid(std::string_view name, int value) {
    Log::Info("Call_LogMid : {} - {}", name, value);
    Net_ST::I().Call_LogMid(this, name, value);
}

void TrackingReport::LogMax(std::string_view name, int value) {
    Log::Info("Call_LogMax : {} - {}", name, value);
    Net_ST::I().Call_LogMax(this, name, value);
}

}  // namespace zq
