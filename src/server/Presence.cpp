/*
 * Maps each logged-in account to its session and sends text through that map. `LogIn` and `LogOut`
 * change the map and the session's `account` together, so that the two agree.
 */
#include "server/Presence.h"

#include <memory>
#include <string>

#include "wire/Frames.h"

namespace zq::server {

void Presence::LogIn(Session& session, AccountId account) {
    if (session.account == account) return;
    // The session may hold another account, whose entry would otherwise still point here.
    LogOut(session);
    if (Session* other = Find(account)) {
        // This clears the other session's `account`, so that its own later `LogOut` cannot erase
        // the entry made below.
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
    if (session.keepPlace) session.keepPlace(std::nullopt);
}

Session* Presence::Find(AccountId account) const {
    const auto found = m_sessions.find(account);
    return found == m_sessions.end() ? nullptr : found->second;
}

void Presence::SendToAll(std::string_view text) const {
    std::shared_ptr<const std::string> frame;
    for (const auto& [account, session] : m_sessions) {
        if (!session->share) {
            session->send(text);
            continue;
        }
        // Built at the first session that can share it, and not at all if none can.
        if (!frame) frame = std::make_shared<const std::string>(wire::Frame(text));
        session->share(frame);
    }
}

void Presence::Relay(AccountId account, std::string_view text) const {
    const Session* receiver = Find(account);
    if (!receiver) return;
    if (receiver->relay) {
        receiver->relay(text);
    } else {
        receiver->send(text);
    }
}

}  // namespace zq::server
