#include "game/net/reports/TrackingDataReport.h"

#include "base/Numbers.h"
#include "game/net/Net_ST.h"

namespace zq {

int StoredCounter::Get() const {
    return TryParseInt(Net_ST::I().LOADTEXT(m_key)).value_or(0);
}

void StoredCounter::Set(int value) const {
    Net_ST::I().SAVETEXT(m_key, std::to_string(value));
}

int StoredCounter::Increment() const {
    const int count = SaturatingAdd(Get(), 1);
    Set(count);
    return count;
}

TrackingReport& TrackingDataReport::Report() {
    static TrackingReport report;
    return report;
}

}  // namespace zq
