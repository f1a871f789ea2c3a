#include "game/net/records/PrivateValues.h"

#include "base/Log.h"
#include "game/net/Net_ST.h"

namespace zq {

void LogValues(std::string_view heading, const PrivateValues& values) {
    std::string line(heading);
    for (const auto& [key, value] : values) line += fmt::format("  [{}:{}]", key, value);
    Log::Write(Log::Level::Warning, line);
}

Routine SaveAndLog(const PrivateValues& values) {
    return Net_ST::I().OFF_Save(values, [values] { LogValues("[SET]", values); });
}

}  // namespace zq
