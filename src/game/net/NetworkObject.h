#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "game/net/records/QueueObj.h"

namespace zq {

/// The persistent service that runs server calls one at a time, as the sender of them all.
class NetworkObject final : public Behaviour, public NetEventReceiver {
public:
    using CallAction = std::function<void(NetEventReceiver& sender)>;
    using ResultAction = std::function<void(QueueObj& reply)>;

    /// `callAction` sends one request; `resultAction`, which may be empty, gets its reply or its time-out.
    Routine ProcessCall(CallAction callAction, ResultAction resultAction);

    void Event(MSG_TYPE /*type*/, MSG_paser& /*reply*/) override {}

private:
    Routine RunCall(CallAction callAction, ResultAction resultAction);

    RoutineHandle m_runningCall;
};

}  // namespace zq
