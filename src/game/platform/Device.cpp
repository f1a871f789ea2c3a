#include "game/platform/Device.h"

#include "base/Log.h"
#include "device/services/Sheet.h"
#include "engine/scene/Time.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

void Device::ShareCustom(const std::string& text) {
    device::Sheet::Show({.title = "Share", .text = text, .pausesGame = true});
}

void Device::LogStartupTime(std::string_view name) {
    if (BuildSettings::IsTestBuild()) Log::Info("LogStartupTime: {}: {:.3f}", name, Time::Unscaled());
}

}  // namespace zq
