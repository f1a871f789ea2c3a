#pragma once

namespace zq {

class Label;
class Picture;
struct MatchingUserData;

/// Shows a player's nickname and flag. A code that has no flag leaves the picture empty.
void ShowPlayer(const MatchingUserData& player, Label& nickName, Picture& flag);

}  // namespace zq
