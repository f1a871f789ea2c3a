/*
 * Splits an answer at its first bar: "a|b|c" gives the name "a" and the payload "b|c", whose
 * Piece(1) is "c". Without a bar the payload stays empty.
 */
#include "game/frame/popups/AnswerKey.h"

#include "base/Log.h"
#include "base/Text.h"

namespace zq {

AnswerKey AnswerKey::Receive(std::string_view text) {
    Log::Info("CallBack: {}", text);
    const std::size_t bar = text.find('|');
    AnswerKey key;
    key.m_name = text.substr(0, bar);
    if (bar != std::string_view::npos) key.m_payload = text.substr(bar + 1);
    return key;
}

std::string AnswerKey::Piece(int index) const {
    const std::vector<std::string> pieces = Split(m_payload, "|");
    return index >= 0 && index < std::ssize(pieces) ? pieces[index] : "";
}

}  // namespace zq
