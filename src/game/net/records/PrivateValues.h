#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "engine/scene/Routine.h"

namespace zq {

/// Some of the values that the server keeps for the account, by key. Neither holds a "|", and a key holds no ",".
using PrivateValues = OrderedMap<std::string, std::string>;

/// Logs the warning "HEADING  [key:value]  [key:value]".
void LogValues(std::string_view heading, const PrivateValues& values);

/// `Net_ST::OFF_Save`, logging the values under "[SET]" when it ends: `Start(SaveAndLog({{"gem", "120"}}))`.
Routine SaveAndLog(const PrivateValues& values);

}  // namespace zq
