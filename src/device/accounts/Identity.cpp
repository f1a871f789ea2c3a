#include "device/accounts/Identity.h"

#include <fmt/core.h>

#include "base/Codecs.h"
#include "base/Text.h"
#include "device/Phone.h"

namespace zq::device {

Identity Identity::For(std::string_view service) {
    const Phone& phone = Phone::Current();
    const std::string id =
        ToHex(Md5(fmt::format("{}:{}", service, phone.owner.empty() ? phone.uniqueId : phone.owner)));
    // The id is as good as a password to the game's server, so the name gives none of it away.
    return {id, "Player " + ToUpper(ToHex(Md5(id)).substr(0, 4))};
}

}  // namespace zq::device
