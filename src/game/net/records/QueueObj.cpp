#include "game/net/records/QueueObj.h"

#include <vector>

#include "base/Log.h"
#include "base/Text.h"

namespace zq {
namespace {

/// Positions in the request, where the command word is 0 and the checksum 1.
std::vector<std::size_t> SecretFields(const std::vector<std::string>& fields) {
    const std::string& command = fields.front();
    if (command == "jo") {
        // A social join uses the social id as the account's id too.
        const bool isSocial = fields.size() > 4 && !fields[4].empty();
        return isSocial ? std::vector<std::size_t>{2, 3, 5} : std::vector<std::size_t>{3, 5};
    }
    if (command == "login_s" || command == "li") return {3, 4};
    if (command == "login" || command == "login_p") return {3};
    if (command == "se" && fields.size() > 2 && fields[2] == "push_id") return {3};
    return {};
}

}  // namespace

void QueueObj::LogFailure(std::string_view step) const {
    Log::Error("네트워크 에러 {}: {}[{}]", step, ToString(m_netType), MaskCredentials(m_msg_send));
}

std::string_view CommandWord(std::string_view message) {
    return message.substr(0, message.find('|'));
}

std::string MaskCredentials(std::string_view request) {
    std::vector<std::string> fields = Split(request, "|");
    for (const std::size_t secret : SecretFields(fields)) {
        if (secret < fields.size() && !fields[secret].empty()) fields[secret] = "***";
    }
    return Join(fields, "|");
}

}  // namespace zq
