#include "device/accounts/Identity.h"

#include <fmt/core.h>

#include "base/Codecs.h"
#include "base/Text.h"
#include "base/Url.h"
#include "device/Phone.h"

namespace zq::device {

namespace {

const std::string& Person() {
    const Phone& phone = Phone::Current();
    return phone.owner.empty() ? phone.uniqueId : phone.owner;
}

}  // namespace

Identity Identity::For(std::string_view service) {
    // The game server derives the same.
    const std::string id = ToHex(Md5(fmt::format("{}:{}", service, Person())));
    // The name, which the stand-in shows, gives none of the id away.
    return {id, "Player " + ToUpper(ToHex(Md5(id)).substr(0, 4))};
}

std::string Identity::TokenQuery(std::string_view service) {
    return fmt::format("service={}&person={}", PercentEncode(service), PercentEncode(Person()));
}

}  // namespace zq::device
