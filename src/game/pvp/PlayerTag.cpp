#include "game/pvp/PlayerTag.h"

#include "base/Text.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/pvp/MatchingData.h"

namespace zq {

void ShowPlayer(const MatchingUserData& player, Label& nickName, Picture& flag) {
    nickName.SetText(player.NickName);
    // The code is whatever the opponent sent, and must not name a picture outside the flags.
    flag.SetImage(Contains(player.Country, "/") ? nullptr : Texture::Load("Flags/" + player.Country));
}

}  // namespace zq
