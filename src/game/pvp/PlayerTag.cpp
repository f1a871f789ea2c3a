#include "game/pvp/PlayerTag.h"

#include "base/Text.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/pvp/MatchingData.h"

namespace zq {

TexturePtr LoadFlag(const std::string& code) {
    // The code must not name a picture outside the flags.
    return Contains(code, "/") ? nullptr : Texture::Load("Flags/" + code);
}

void ShowPlayer(const MatchingUserData& player, Label& nickName, Picture& flag) {
    nickName.SetText(WithoutDisguising(player.NickName));
    flag.SetImage(LoadFlag(player.Country));
}

}  // namespace zq
