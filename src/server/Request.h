#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Fields.h"
#include "server/Refusal.h"
#include "server/World.h"
#include "server/store/Player.h"
#include "wire/FieldReader.h"

namespace zq::server {

/// One request while it is served: its fields, its sender, and what is to happen once it has been answered.
class Request {
public:
    Request(World& served, Session& sender, std::string_view fields)
        : world(served), session(sender), m_fields(fields) {}

    // Each reads the next field, and refuses the request when that is missing or malformed.
    std::string Text();
    int Int();

    /// The fields that are left, refusing the request when there are more than `most`: a list that a request carries
    /// holds at most what the game ever sends in one, so that no request makes the server work long.
    std::vector<std::string> Texts(int most);
    /// A text that other players will read, such as a chat line or a mail: without the characters that could make it
    /// show them something else (`IsDisguising`). Every request that passes a player's words on reads them here.
    std::string Line();
    std::string_view Verbatim() const { return m_fields.Rest(); }

    /// Refuses the request when its sender is not logged in.
    Player Sender() const;

    /// The code of the language that the sender logged in with; empty before a login.
    std::string Language() const;
    /// `text` with the web server's address filled in, and the sender's language (one of `kLanguages`).
    std::string Located(std::string_view text) const;

    /// Runs `effect` after the commit and the reply, and not at all when the request is refused.
    /// Every change that the database cannot undo goes through here.
    void Afterwards(std::function<void()> effect) { m_effects.push_back(std::move(effect)); }

    /// Sends a push afterwards, if the account is online by then. Every push that a player's request makes to another
    /// player comes here or to the two below: one to another passes the pace of pushes (`Paces`), and past it the
    /// request is refused.
    void Push(AccountId account, std::string_view marker, const Fields& fields);
    /// A push that the server owes the account, for what the account itself began (the pairing and the result of its
    /// match): sent whatever is left of the pace, and counted in it.
    void PushOwed(AccountId account, std::string_view marker, const Fields& fields);
    /// A duel's relay to the opponent: paced by its sender's allowance of pushes, whatever others have pushed to the
    /// opponent, and counted apart by the opponent's connection, for the duels' bound of what a sender's relays leave
    /// waiting.
    void Relay(AccountId opponent, std::string_view marker, const Fields& fields);
    /// A chat line to everyone online afterwards, if the chat's paces take it. Answers whether they did.
    bool PushToEveryone(const Fields& line);

    void RunEffects();

    World& world;
    Session& session;

private:
    enum class Delivery { Push, Owed, Relay };
    void Send(AccountId account, std::string_view marker, const Fields& fields, Delivery delivery);

    wire::FieldReader m_fields;
    std::vector<std::function<void()>> m_effects;
};

}  // namespace zq::server
