#include "game/net/transport/Diagnostics.h"

#include "base/Log.h"
#include "device/Phone.h"
#include "game/net/Net_ST.h"

namespace zq {

void DeveloperLog(std::string_view line) {
    if (Net_ST::VIEW()) Log::Write(Log::Level::Info, line);
}

void DeveloperToast(std::string_view message) {
    if (device::Phone::Current().isDevelopmentBuild) Log::Write(Log::Level::Info, message);
}

}  // namespace zq
