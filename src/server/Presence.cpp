#include "server/Presence.h"

namespace zq::server {

void Presence::LogIn(Session& session, AccountId account) {
    if (session.account == account) return;
    LogOut(session);
    if (Session* other = Find(account)) {
        LogOut(*other);
        other->displaced = true;
    }
    session.account = account;
    m_sessions[account] = &session;
}

void Presence::LogOut(Session& session) {
    if (session.account) m_sessions.erase(*session.account);
    session.account.reset();
    session.seat.reset();
}

Session* Presence::Find(AccountId account) const {
    const auto found = m_sessions.find(account);
    return found == m_sessions.end() ? nullptr : found->second;
}

}  // namespace zq::server
