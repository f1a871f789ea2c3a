/*
 * Judges texts against a list of forbidden words, and nicknames against further rules on their
 * characters. The name check builds on the word search, and refuses a name as soon as one of its
 * tests objects. The server's own refusals are turned into prompt texts separately.
 */
#include "game/player/NickNameChecker.h"

#include <algorithm>
#include <iterator>

#include "base/Text.h"
#include "engine/scene/Resources.h"

namespace zq {
namespace {

const std::vector<std::string>& BadWords() {
    // Read and split at the first call, then kept for the rest of the run.
    static const std::vector<std::string> badwords = Split(Resources::Read("table/badwords.txt"), "\n");
    return badwords;
}

/// A name is sent unquoted, so a "|" in it would set other values of the account.
bool BreaksAName(char32_t character) {
    const bool isControl = character < U' ' || (character >= U'\x7F' && character <= U'\x9F');
    return isControl || character == U' ' || character == U'|';
}

}  // namespace

bool NickNameChecker::badNameCheck(std::string_view name) {
    const std::optional<std::vector<std::string>> found = badWordCheck(name);
    // `!found` stands for the empty name and has to come before `found` is dereferenced.
    return !found || !found->empty() || std::ranges::any_of(ToUtf32(name), BreaksAName) || HasDisguising(name) ||
           !ShowsAllThatItHolds(name);
}

std::optional<std::vector<std::string>> NickNameChecker::badWordCheck(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Only the text is lowered, so the entries of the list must be in lower case to match.
    const std::string lower = ToLower(text);
    std::vector<std::string> found;
    std::ranges::copy_if(BadWords(), std::back_inserter(found),
                         [&](const std::string& word) { return Contains(lower, word); });
    return found;
}

const char* NickNameChecker::RefusalOf(MSG_TYPE refusal) {
    switch (refusal) {
        case MSG_TYPE::SERVER_MSG_ALREADY_USE_VAL: return "중복된 닉네임입니다.";
        case MSG_TYPE::SERVER_MSG_REQ_INVALID_VAL: return "금지된 단어를 사용한 닉네임입니다.";
        default: return nullptr;
    }
}

}  // namespace zq
