#pragma once

#include "game/net/NetEventReceiver.h"

namespace zq {

/// Has the server add stars, and then asks it for the balances. The work outlives the scene, and `sender` hears both
/// replies if it is still there.
void GrantStars(NetSender sender, int stars);

}  // namespace zq
