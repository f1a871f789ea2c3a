#pragma once

#include <string_view>

namespace zq {

/// Logged only while `Net_ST::VIEW` holds. Main thread only.
void DeveloperLog(std::string_view line);
/// Shown only by test builds.
void DeveloperToast(std::string_view message);

}  // namespace zq
