#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Routine.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

/// One request and, once it has come, its reply.
struct QueueObj {
    enum class ERR_TYPE {
        NONE = 0,
        /// An "ERR" reply, a failed checksum or a wait that ran out.
        ERR = 1,
        /// The server refused with a "MSG" reply.
        MSG = 2,
    };

    bool Failed() const { return IsError != ERR_TYPE::NONE; }
    /// Logs the error "네트워크 에러 STEP: TYPE[REQUEST]", without the request's credentials.
    void LogFailure(std::string_view step) const;

    ERR_TYPE IsError = ERR_TYPE::NONE;
    NetSender m_sender;
    /// The kind of request at first, then the code that it was last delivered with.
    MSG_TYPE m_netType = MSG_TYPE::NONE;
    /// Without its checksum.
    std::string m_msg_send;
    /// Stands where the sender's `Event` left it.
    MSG_paser m_msg_receive;
};

/// A wait that gives the awaiting routine a reply. It can only be awaited, not started, and it owns the record that it
/// fills, so it cannot outlive the place of its result.
class [[nodiscard]] PendingReply {
public:
    PendingReply(std::unique_ptr<QueueObj> result, Routine wait)
        : m_result(std::move(result)), m_wait(std::move(wait)) {}

    bool await_ready() const noexcept { return false; }
    auto await_suspend(Routine::Handle caller) const noexcept { return m_wait.await_suspend(caller); }
    QueueObj await_resume() const {
        m_wait.await_resume();
        return std::move(*m_result);
    }

private:
    std::unique_ptr<QueueObj> m_result;
    Routine m_wait;
};

/// The first field of a request or a reply.
std::string_view CommandWord(std::string_view message);

/// The text of a request with its password hash, token and social id starred out.
std::string MaskCredentials(std::string_view request);

}  // namespace zq
