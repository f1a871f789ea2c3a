#include "server/Request.h"

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::server {

std::string Request::Text() {
    Require(!m_fields.AtEnd());
    return m_fields.NextToken();
}

int Request::Int() {
    return Required(TryParseInt(Text()));
}

std::vector<std::string> Request::Texts() {
    std::vector<std::string> texts;
    while (!m_fields.AtEnd()) texts.push_back(m_fields.NextToken());
    return texts;
}

std::string Request::Line() {
    return WithoutDisguising(Text());
}

std::vector<std::string> Request::Lines() {
    std::vector<std::string> lines = Texts();
    for (std::string& line : lines) line = WithoutDisguising(line);
    return lines;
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
    Afterwards([this, account, text = std::string(marker) + fields.Text()] {
        if (const Session* receiver = world.presence.Find(account)) receiver->send(text);
    });
}

void Request::RunEffects() {
    for (const auto& effect : m_effects) effect();
}

}  // namespace zq::server
