#pragma once

#include <string>

#include "engine/graphics/Texture.h"

namespace zq {

class Label;
class Picture;
struct MatchingUserData;

/// The flag of a code that another player chose; null when it names none.
TexturePtr LoadFlag(const std::string& code);

/// Shows a player's nickname and flag. A code that has no flag leaves the picture empty.
void ShowPlayer(const MatchingUserData& player, Label& nickName, Picture& flag);

}  // namespace zq
