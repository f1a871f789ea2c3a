#include <algorithm>
#include <set>

#include <fmt/core.h>

#include "base/Random.h"
#include "base/Text.h"
#include "server/store/Mailbox.h"
#include "server/store/Wallet.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

constexpr int kLongestPage = 100;
/// A box of this size takes no more mail from players. Rewards always arrive.
constexpr int kFullBox = 100;
constexpr std::size_t kLongestLink = 2048;

struct Mail {
    bool IsVoucher() const { return wire::IsVoucherTitle(title); }

    std::int64_t id;
    std::string date;
    bool unread;
    std::string senderId, senderNick, title, text, goods, links;
};

std::optional<Mail> FindMail(const Player& owner, std::string_view id) {
    const auto row = owner.world.db.Row(
        "SELECT id, sent, unread, sender_id, sender_nick, title, text, goods, links FROM mails "
        "WHERE id = ? AND account = ?",
        id, owner.id);
    if (!row) return std::nullopt;
    return Mail{row->Number(0),      FormatMoment(row->Number(1), "yyyy-MM-dd-HH-mm"),
                row->Number(2) != 0, row->Text(3),
                row->Text(4),        row->Text(5),
                row->Text(6),        row->Text(7),
                row->Text(8)};
}

/// A mail of the game is stored in English and read in the reader's language of the moment, which may have changed
/// since it was posted. One whose letter the content no longer has stays in English.
void Translate(const Content& content, std::string_view language, Mail& mail) {
    constexpr std::string_view kGift = "i:";
    if (!mail.senderId.empty() || !mail.title.starts_with(kGift)) return;
    const std::string title = mail.title.substr(kGift.size());
    if (const Content::Letter* letter = content.FindLetter(title, mail.text)) {
        mail.title = fmt::format("{}{}", kGift, letter->title.In(language));
        mail.text = letter->text.In(language);
    } else if (const auto goods = content.Undescribe(title); goods && mail.text.empty()) {
        mail.title = fmt::format("{}{}", kGift, content.Describe(*goods).In(language));
    }
}

std::optional<Mail> ReadMail(const Request& request, std::string_view language, std::string_view id) {
    auto mail = FindMail(request.Sender(), id);
    if (mail) Translate(request.world.content, language, *mail);
    return mail;
}

std::string Attachments(const Request& request, const Mail& mail) {
    const bool both = !mail.goods.empty() && !mail.links.empty();
    return request.Located(mail.links) + (both ? "," : "") + mail.goods;
}

void MarkRead(World& world, std::int64_t mail) {
    world.db.Run("UPDATE mails SET unread = 0, goods = '' WHERE id = ?", mail);
}

Fields List(Request& request) {
    const Player owner = request.Sender();
    const int start = request.Int();
    const int length = std::clamp(request.Int(), 0, kLongestPage);

    const std::string language = request.Language();
    Fields list{Mailbox(owner).Size()};
    for (const Record& row : request.world.db.Rows(
             "SELECT id FROM mails WHERE account = ? ORDER BY id DESC LIMIT ? OFFSET ?", owner.id, length, start)) {
        const Mail mail = ReadMail(request, language, row.Text(0)).value();
        list.Add(mail.id, mail.date, mail.unread ? "True" : "False", mail.senderId, mail.senderNick, mail.title,
                 Attachments(request, mail));
    }
    return list;
}

Fields Open(Request& request) {
    const auto mail = ReadMail(request, request.Language(), request.Text());
    if (!mail) return {};
    // Read mails are deleted in bulk, so one with something to claim stays new.
    if (mail->goods.empty() && !mail->IsVoucher()) MarkRead(request.world, mail->id);
    return {mail->date, mail->senderId, mail->senderNick, mail->title, mail->text, Attachments(request, *mail)};
}

/// Pays all of the mails or none of them.
Fields Claim(Request& request) {
    const Player owner = request.Sender();
    std::set<std::int64_t> claimed;
    Goods goods;
    for (const std::string& id : request.Texts(request.world.content.bounds.mailsPerRequest)) {
        const auto mail = FindMail(owner, id);
        if (!mail || mail->IsVoucher() || !claimed.insert(mail->id).second) continue;
        AddGoods(goods, ParseGoods(mail->goods));
    }
    if (!Wallet(owner).Exchange(goods)) return {"fail"};
    for (const std::int64_t mail : claimed) MarkRead(request.world, mail);
    return {"ok"};
}

Fields Delete(Request& request) {
    const AccountId owner = request.Sender().id;
    for (const std::string& id : request.Texts(request.world.content.bounds.mailsPerRequest)) {
        request.world.db.Run("DELETE FROM mails WHERE id = ? AND account = ?", id, owner);
    }
    return {"ok"};
}

Fields SendToFriend(Request& request) {
    const auto receiver = Player::WithNick(request.world, request.Text());
    request.Text();  // The sender's own word for their name, which is not believed. Nor are attachments.
    const std::string title = request.Line();
    const std::string text = request.Line();
    if (!receiver || !receiver->IsFriendOf(request.Sender())) return {"fail"};
    if (std::max(Utf16Length(title), Utf16Length(text)) > kLongestMessage) return {"fail"};

    Mailbox mailbox(*receiver);
    if (mailbox.Size() >= kFullBox) return {"fail"};
    const std::int64_t held = request.world.db.Number(
        "SELECT ifnull(sum(length(CAST(title AS BLOB)) + length(CAST(text AS BLOB))), 0) FROM mails "
        "WHERE account = ? AND sender_id != ''",
        receiver->id);
    // The mailbox stores a player's title after "m:".
    constexpr std::size_t kTitleMark = 2;
    if (held + static_cast<std::int64_t>(kTitleMark + title.size() + text.size()) >
        request.world.content.bounds.playerMailBytesPerAccount) {
        return {"fail"};
    }
    mailbox.PostMessage(request.Sender(), title, text);
    return {"ok"};
}

/// The client writes a hash of the address into a confirmation link, which anyone can work out. The server puts a key
/// of its own in its place in each link, the same in all of a mail's, which is what `key` holds afterwards; that key
/// and nothing else in the text confirms.
std::string SealConfirmationLinks(std::string_view text, std::string& key) {
    constexpr std::string_view kHash = "&hash=";
    std::string sealed;
    std::size_t copied = 0;
    for (std::size_t link = text.find(wire::kConfirmationPath); link != std::string_view::npos;
         link = text.find(wire::kConfirmationPath, link + 1)) {
        // Looking no further than a link can be long keeps a text of many links from taking long.
        const std::string_view rest = text.substr(link, kLongestLink);
        const std::size_t end = link + std::min(rest.find_first_of("\"'<> "), rest.size());
        const std::size_t hash = text.substr(link, end - link).find(kHash);
        if (hash == std::string_view::npos) continue;
        const std::size_t from = link + hash + kHash.size();
        if (key.empty()) key = fmt::format("{:016x}{:016x}", SystemEntropy(), SystemEntropy());
        sealed.append(text.substr(copied, from - copied));
        sealed += key;
        copied = from + std::min(text.substr(from, end - from).find('&'), end - from);
        link = copied;
    }
    sealed.append(text.substr(copied));
    return sealed;
}

/// Mail to the outside world is stored, and stands for mail sent: the newest of an account and of all are kept, and
/// an account may send a few a day.
Fields SendOutside(Request& request) {
    World& world = request.world;
    const Content::Bounds& bounds = world.content.bounds;
    const Player sender = request.Sender();
    const std::string address = request.Text();
    const std::string title = request.Text();
    const std::string text = request.Text();
    const auto longest = static_cast<std::size_t>(bounds.longestOutsideMail);
    Require(!address.empty() && address.size() + title.size() + text.size() <= longest);
    const std::int64_t today = world.Today() * kSecondsPerDay;
    Require(world.db.Number("SELECT count(*) FROM outgoing_mails WHERE account = ? AND sent >= ?", sender.id, today) <
            bounds.outsideMailsPerDay);

    // A key may be longer than the hash in its place.
    std::string key;
    const std::string sealed = SealConfirmationLinks(text, key);
    Require(address.size() + title.size() + sealed.size() <= longest);
    world.db.Run("INSERT INTO outgoing_mails VALUES (?, ?, ?, ?, ?)", sender.id, world.now, address, title, sealed);
    world.db.Run("DELETE FROM outgoing_mails WHERE rowid <= last_insert_rowid() - ?", bounds.outsideMails);
    world.db.Run(
        "DELETE FROM outgoing_mails WHERE account = ?1 AND rowid <= "
        "(SELECT rowid FROM outgoing_mails WHERE account = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET ?2)",
        sender.id, bounds.outsideMailsPerAccount);
    if (!key.empty()) {
        world.db.Run("INSERT INTO confirmation_keys VALUES (?, ?, ?, ?)", key, sender.id, address, world.now);
        world.db.Run(
            "DELETE FROM confirmation_keys WHERE account = ?1 AND rowid <= "
            "(SELECT rowid FROM confirmation_keys WHERE account = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET ?2)",
            sender.id, bounds.confirmationKeysPerAccount);
    }
    return {"ok"};
}

/// Whether `user`, the link's word for the account, names this one: by its name, or by a social id linked to it, as
/// the client writes them.
bool Names(const Player& player, std::string_view user) {
    if (user == player.Name()) return true;
    for (const Record& link :
         player.world.db.Rows("SELECT service, identity FROM social_links WHERE account = ?", player.id)) {
        if (user == fmt::format("{}_{}", link.Text(0), link.Text(1))) return true;
    }
    return false;
}

}  // namespace

bool ConfirmEmail(World& world, std::string_view user, std::string_view key) {
    if (key.empty()) return false;
    const auto found = world.db.Row("SELECT account, address FROM confirmation_keys WHERE key = ?", key);
    if (!found) return false;
    const Player player(world, found->Number(0));
    const std::string& address = found->Text(1);
    if (!Names(player, user)) return false;
    // Following the link again changes nothing.
    if (player.Value("e_mail") == address) return true;
    if (player.Value("pre_e_mail") != address) return false;

    // The reward is for an account's first address, however often it changes.
    const bool rewarded = world.db.Row("SELECT 1 FROM email_rewards WHERE account = ?", player.id).has_value();
    if (!rewarded && player.Value("e_mail").empty()) {
        world.db.Run("INSERT INTO email_rewards VALUES (?)", player.id);
        Mailbox(player).PostVoucher(wire::kEmailRewardTitle, {});
    }
    player.SetValue("e_mail", address);
    player.SetValue("pre_e_mail", "");
    return true;
}

Commands MailCommands() {
    return {
        {"m_l", List},
        {"m_g", Open},
        {"m_r", Claim},
        {"m_d", Delete},
        {"m_s_nick", SendToFriend},
        {"m_s_admin", SendOutside},
    };
}

}  // namespace zq::server
