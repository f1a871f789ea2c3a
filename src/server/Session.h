#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "wire/Checksum.h"

namespace zq::server {

using AccountId = std::int64_t;

/// What the server knows of one connection. It lives as long as the connection and is never stored.
struct Session {
    /// A place in a duel room, held until an opponent comes.
    struct Seat {
        std::string room;
        std::string introduction;
    };

    std::function<void(std::string_view text)> send;
    /// Host and port of the web server, as this peer reaches it.
    std::string webAddress;

    wire::Checksum checksum;
    std::optional<AccountId> account;
    /// The account logged in elsewhere, and this peer has not been told yet.
    bool displaced = false;
    std::optional<Seat> seat;
};

}  // namespace zq::server
