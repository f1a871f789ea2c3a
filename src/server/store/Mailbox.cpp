#include "server/store/Mailbox.h"

namespace zq::server {

void Mailbox::PostGift(const Content::Letter& letter) {
    // In English; the reader reads it in their own language (see the mail topic).
    Post({}, m_owner.world.content.sender, "i:" + letter.title.English(), letter.text.English(), letter.goods,
         letter.links);
}

void Mailbox::PostVoucher(std::string_view title, const Goods& goods) {
    Post({}, m_owner.world.content.sender, title, {}, goods, {});
}

void Mailbox::PostMessage(const Player& sender, const std::string& title, const std::string& text) {
    Post(sender.Name(), sender.Nick(), "m:" + title, text, {}, {});
}

std::int64_t Mailbox::Size() const {
    return m_owner.world.db.Number("SELECT count(*) FROM mails WHERE account = ?", m_owner.id);
}

std::int64_t Mailbox::Unread() const {
    return m_owner.world.db.Number("SELECT count(*) FROM mails WHERE account = ? AND unread", m_owner.id);
}

void Mailbox::Post(std::string_view senderId, std::string_view senderNick, std::string_view title,
                   std::string_view text, const Goods& goods, std::string_view links) {
    m_owner.world.db.Run(
        "INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        m_owner.id, m_owner.world.now, senderId, senderNick, title, text, FormatGoods(goods), links);
    if (!senderId.empty()) return;
    // The game's own mail comes at its pace, for as long as the account lasts. What has been read or claimed gives way
    // first, and only then the oldest gift still unclaimed.
    m_owner.world.db.Run(
        "DELETE FROM mails WHERE id IN (SELECT id FROM mails WHERE account = ?1 AND sender_id = '' "
        "ORDER BY unread, id LIMIT max((SELECT count(*) FROM mails WHERE account = ?1 AND sender_id = '') - ?2, 0))",
        m_owner.id, m_owner.world.content.bounds.serverMailsPerAccount);
}

}  // namespace zq::server
