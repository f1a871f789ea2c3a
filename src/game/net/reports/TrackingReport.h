#pragma once

#include <string_view>

#include "game/net/NetEventReceiver.h"

namespace zq {

/// Sends usage counters to the server. Nobody waits for the answers.
class TrackingReport final : public NetEventReceiver {
public:
    void LogAdd(std::string_view name, int value);
    void LogMid(std::string_view name, int value);
    void LogMax(std::string_view name, int value);

    void Event(MSG_TYPE /*type*/, MSG_paser& /*reply*/) override {}
};

}  // namespace zq
