#include "server/Request.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "wire/Frames.h"

namespace zq::server {

std::string Request::Text() {
    Require(!m_fields.AtEnd());
    return m_fields.NextToken();
}

int Request::Int() {
    return Required(TryParseInt(Text()));
}

std::vector<std::string> Request::Texts(int most) {
    std::vector<std::string> texts;
    while (!m_fields.AtEnd()) {
        Require(std::ssize(texts) < most);
        texts.push_back(m_fields.NextToken());
    }
    return texts;
}

std::string Request::Line() {
    return WithoutDisguising(Text());
}

Player Request::Sender() const {
    return Player(world, Required(session.account, Refusal::NotLoggedIn));
}

std::string Request::Language() const {
    if (!session.account) return "";
    return world.db.Row("SELECT language FROM accounts WHERE id = ?", *session.account).value().Text(0);
}

std::string Request::Located(std::string_view text) const {
    const std::string located = Replace(text, "{web}", session.webAddress);
    return Contains(located, "{language}") ? Replace(located, "{language}", LanguageOf(Language())) : located;
}

void Request::Push(AccountId account, std::string_view marker, const Fields& fields) {
    Send(account, marker, fields, Delivery::Push);
}

void Request::PushOwed(AccountId account, std::string_view marker, const Fields& fields) {
    Send(account, marker, fields, Delivery::Owed);
}

void Request::Relay(AccountId opponent, std::string_view marker, const Fields& fields) {
    Send(opponent, marker, fields, Delivery::Relay);
}

void Request::Send(AccountId account, std::string_view marker, const Fields& fields, Delivery delivery) {
    std::string text = std::string(marker) + fields.Text();
    // What the server does of itself, and what a player is sent of its own doing, is not paced.
    if (session.account && *session.account != account) {
        // A push costs more than its bytes, so that many short ones cost like a few long ones.
        constexpr std::size_t kCostOfAPush = 128;
        // A relay's receiver is the sender's opponent: what others push to it may not silence the sender.
        Paces::Owed owed = Paces::Owed::Nothing;
        if (delivery == Delivery::Owed) owed = Paces::Owed::Everything;
        if (delivery == Delivery::Relay) owed = Paces::Owed::ReceiversRoom;
        Require(
            world.paces.TakePush(world.content.pushes, *session.account, account, text.size() + kCostOfAPush, owed));
    }
    if (delivery == Delivery::Relay) {
        Afterwards([this, account, text = std::move(text)] { world.presence.Relay(account, text); });
        return;
    }
    Afterwards([this, account, delivery, text = std::move(text)] {
        const Session* receiver = world.presence.Find(account);
        if (!receiver) return;
        // What the server owes the receiver is part of its own play; a push of another's is not.
        if (delivery == Delivery::Push && receiver->push) {
            receiver->push(text);
        } else {
            receiver->send(text);
        }
    });
}

bool Request::PushToEveryone(const Fields& line) {
    if (!world.paces.TakeLine(world.content.chat, Sender().id, session.peerAddress)) return false;
    // Held once for all its readers.
    Afterwards([this, text = std::string(wire::kChatPush) + line.Text()] { world.presence.SendToAll(text); });
    return true;
}

void Request::RunEffects() {
    // The reply has gone already, so a failure here can only be logged: another reply would be one too many.
    for (const auto& effect : m_effects) {
        try {
            effect();
        } catch (const std::exception& error) {
            Log::Error("What a request left to do afterwards failed: {}", error.what());
        }
    }
}

}  // namespace zq::server
