#include "game/net/transport/Diagnostics.h"

#include "base/Log.h"
#include "game/frame/STM.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"

namespace zq {

void DeveloperLog(std::string_view line) {
    if (Net_ST::VIEW()) Log::Write(Log::Level::Info, line);
}

void DeveloperToast(std::string_view message) {
    if (BuildSettings::IsTestBuild()) STM::I().ShowToast(message);
}

}  // namespace zq
