#pragma once

#include <string>
#include <string_view>

namespace zq {

/// Odd jobs that reach the device.
class Device {
public:
    static void ShareCustom(const std::string& text);
    /// Test builds only: logs the mark with the seconds since launch.
    static void LogStartupTime(std::string_view name);
};

}  // namespace zq
