#pragma once

#include <map>
#include <string_view>

#include "server/Session.h"

namespace zq::server {

/// Who is logged in: at most one session to an account. A session must log out before it is destroyed.
class Presence {
public:
    /// Displaces the account's other session, if it has one.
    void LogIn(Session& session, AccountId account);
    void LogOut(Session& session);

    /// Null when the account is offline.
    Session* Find(AccountId account) const;

    /// Sends `text` to every session that is logged in, held once for all of them.
    void SendToAll(std::string_view text) const;
    /// Sends an opponent's relay to the account, if it is online, where the duels' bound on relays counts it.
    void Relay(AccountId account, std::string_view text) const;

    auto begin() const { return m_sessions.begin(); }
    auto end() const { return m_sessions.end(); }

private:
    std::map<AccountId, Session*> m_sessions;
};

}  // namespace zq::server
