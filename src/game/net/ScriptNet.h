#pragma once

#include "game/net/NetEventReceiver.h"

namespace zq {

/// A sender that hears nothing. A routine makes one to mark its request, and then waits for that sender's reply.
class ScriptNet final : public NetEventReceiver {
public:
    void Event(MSG_TYPE /*type*/, MSG_paser& /*reply*/) override {}
};

}  // namespace zq
