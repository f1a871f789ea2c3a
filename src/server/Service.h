#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/World.h"
#include "server/topics/Topics.h"

namespace zq::server {

/// Turns frames into replies and pushes, one transaction to a request. It knows nothing of sockets.
/// `ConfirmEmail` and `MoveTestClock` may be called from any thread, everything else from one, and only passwords are
/// stretched elsewhere.
class Service {
public:
    /// The calendar starts at `start` when one is given, and runs at its usual pace.
    Service(Content content, const std::filesystem::path& database, std::optional<DateTime> start);

    void Greet(Session& session);
    /// Sends exactly one reply, whatever the frame holds, and then any pushes. That happens later, through the
    /// session's `defer`, when a password has to be stretched first.
    void Answer(Session& session, std::string_view frame);
    /// Must be called before a session is destroyed.
    void Forget(Session& session);
    /// Acts on the time that has passed. Called about once a second.
    void Tick();

    bool ConfirmEmail(std::string_view user, std::string_view hash);

    /// Makes the login throttle's clock stand still but for the steps of `MoveTestClock`, for tests.
    void UseTestClock() { m_world.logins.UseTestClock(); }
    void MoveTestClock(std::chrono::milliseconds step) { m_world.logins.MoveClock(step); }

    /// The table of requests, by their words.
    const std::map<std::string_view, Command>& Commands() const { return m_commands; }
    /// The text of every SQL statement that it has prepared.
    std::vector<std::string> Statements() {
        const std::scoped_lock lock(m_transactionMutex);
        return m_world.db.Statements();
    }

    std::chrono::seconds IdleLimit() const { return std::chrono::seconds(m_world.content.idleSeconds); }
    std::chrono::seconds FirstFrameLimit() const { return std::chrono::seconds(m_world.content.firstFrameSeconds); }

private:
    void Serve(Session& session, std::string_view frame);
    void StretchAndServe(Session& session, std::string_view frame, StretchFirst stretch);
    Fields Dispatch(std::string_view word, Request& request) const;
    void Transact(const std::function<void()>& work);
    /// Runs `work` with a request that nobody sent, and then its effects.
    void Unasked(const std::function<void(Request&)>& work);

    World m_world;
    std::map<std::string_view, Command> m_commands;
    std::mutex m_transactionMutex;
    double m_secondsAhead;
    std::optional<std::int64_t> m_dayChecked;
};

}  // namespace zq::server
