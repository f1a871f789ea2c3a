#include "game/net/NetworkObject.h"

#include "engine/scene/Schema.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(NetworkObject);

Routine NetworkObject::ProcessCall(CallAction callAction, ResultAction resultAction) {
    co_await WaitUntil([this] { return !m_runningCall.IsRunning(); });
    m_runningCall = Start(RunCall(std::move(callAction), std::move(resultAction)));
    co_await RoutineHandle(m_runningCall);
}

Routine NetworkObject::RunCall(CallAction callAction, ResultAction resultAction) {
    // The reply to a call that gave up must not pass for this one's.
    Net_ST::I().Clear_Coroutine(this);
    callAction(*this);
    QueueObj reply = co_await Net_ST::I().Receive_Coroutine(this);
    if (resultAction) resultAction(reply);
}

}  // namespace zq
