#pragma once

#include "device/Phone.h"

namespace zq {

struct OnInternetReachabilityChanged {
    device::Reachability State;
};

struct OnLanguageChanged {};

/// The player has turned notifications on or off.
struct OnPushStateChanged {};

}  // namespace zq
