#pragma once

#include <cstdint>
#include <string_view>

#include "server/store/Player.h"
#include "wire/MailTitles.h"

namespace zq::server {

/// The ways to put a mail into a player's box.
class Mailbox {
public:
    explicit Mailbox(const Player& owner) : m_owner(owner) {}

    /// A mail from the game, whose goods the server pays when they are claimed.
    void PostGift(const Content::Letter& letter);
    /// A mail from the game under one of the bare titles.
    void PostVoucher(std::string_view title, const Goods& goods);
    void PostMessage(const Player& sender, const std::string& title, const std::string& text);

    std::int64_t Size() const;
    std::int64_t Unread() const;

private:
    void Post(std::string_view senderId, std::string_view senderNick, std::string_view title, std::string_view text,
              const Goods& goods, std::string_view links);

    Player m_owner;
};

}  // namespace zq::server
