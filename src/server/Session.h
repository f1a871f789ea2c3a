#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wire/Checksum.h"

namespace zq::server {

class Admission;

using AccountId = std::int64_t;

/// What the server knows of one connection. It lives as long as the connection and is never stored.
struct Session {
    using Clock = std::chrono::steady_clock;

    /// A place in a duel room, held until an opponent comes.
    struct Seat {
        std::string room;
        std::string introduction;
    };

    /// What was stretched for the request that is being served again: from what, and the outcome.
    struct Stretched {
        std::string from;
        std::string outcome;
        /// The login's place in the throttle, for its verdict.
        std::shared_ptr<Admission> admission;
    };

    std::function<void(std::string_view text)> send;
    /// How many bytes wait for the peer. When it is empty, none do.
    std::function<std::size_t()> waiting;
    /// Runs `work` away from the thread that serves everyone, once `notBefore` has come, and then `then` back on that
    /// thread unless the connection has ended meanwhile. The connection takes no request in between.
    /// When it is empty, both run at once.
    std::function<void(Clock::time_point notBefore, std::function<void()> work, std::function<void()> then)> defer;
    /// Host and port of the web server, as this peer reaches it.
    std::string webAddress;
    /// Where the peer connects from; failed logins are counted by it.
    std::string peerAddress;

    wire::Checksum checksum;
    std::optional<AccountId> account;
    /// The account logged in elsewhere, and this peer has not been told yet.
    bool displaced = false;
    std::optional<Seat> seat;
    /// The connection was dropped because too much waited for its peer.
    bool fellBehind = false;
    /// Set only while a request is served again.
    std::optional<Stretched> stretched;
    /// The account that this connection made. Its logins to it need not wait for their address's turn, since a guesser
    /// learns nothing from an account of its own.
    std::string joined;
};

}  // namespace zq::server
