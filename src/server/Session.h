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

    /// Sends what the peer needs for its own play: a reply, a refusal, the pairing or result of its match. It goes out
    /// ahead of `push` and `share`.
    std::function<void(std::string_view text)> send;
    /// Sends a push that is no part of the peer's own play, such as a friend's alert: it goes out once nothing of the
    /// peer's play waits. When it is empty, `send` takes it.
    std::function<void(std::string_view text)> push;
    /// Sends a chat line, a frame that goes to other peers too and is held once for all of them. It goes out after
    /// everything else, and is dropped for this peer when it has not been taken in time. When it is empty, `send` takes
    /// the text without its terminator.
    std::function<void(const std::shared_ptr<const std::string>& frame)> share;
    /// Sends a relay of the opponent's, which `relayed` counts. When it is empty, `send` does.
    std::function<void(std::string_view text)> relay;
    /// How many bytes of relays, of all that wait for the peer. When it is empty, none do.
    std::function<std::size_t()> relayed;
    /// The latest moment at which the server had taken every whole frame that the peer had sent. While the server
    /// serves nobody, a stall of its own, it stands still, and so it does while the peer's frames wait to be read.
    /// When it is empty, the server is taken to be serving the peer at every moment.
    std::function<Clock::time_point()> caughtUp;
    /// Keeps the connection's place from newcomers while any other can give way, until `until`, or no longer when it is
    /// empty: while its account plays a match and has been heard lately. When it is empty, nothing is kept.
    std::function<void(std::optional<Clock::time_point> until)> keepPlace;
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
    /// The server ended the connection for reasons of its own: too much waited for its peer, or a newcomer took its
    /// place.
    bool cutByServer = false;
    /// Set only while a request is served again.
    std::optional<Stretched> stretched;
    /// The account that this connection made. Its logins to it need not wait for their address's turn, since a guesser
    /// learns nothing from an account of its own.
    std::string joined;
};

}  // namespace zq::server
