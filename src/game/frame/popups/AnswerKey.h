#pragma once

#include <string>
#include <string_view>

namespace zq {

/// What a `CallBack` is handed: a name such as "ok_닉네임변경", then optionally "|" and a payload.
///
///     void CallBack(const std::string& type) {
///         const AnswerKey key = AnswerKey::Receive(type);
///         if (key == "ok_닉네임변경") Rename(key.Payload());
///     }
class AnswerKey {
public:
    /// Logs the key as it splits it.
    static AnswerKey Receive(std::string_view text);

    /// Compares the name alone.
    bool operator==(std::string_view name) const { return m_name == name; }

    /// Everything after the first "|". For typed text, which may hold "|" itself.
    const std::string& Payload() const { return m_payload; }
    /// One of the payload's "|"-separated pieces, from 0; empty when there are fewer.
    std::string Piece(int index) const;

private:
    std::string m_name;
    std::string m_payload;
};

}  // namespace zq
